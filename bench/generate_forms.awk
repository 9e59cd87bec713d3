# SPDX-License-Identifier: Apache-2.0
# Writes N filled form files (276 lines, CR LF) into DIR, varied the way real
# cruise reports vary: a few area slots, some observation and time-series rows,
# a narrative of a few hundred characters, and a few accented names, ports and
# descriptions per form as real reports from many countries have them
# (Windows-1252 bytes, written as octal escapes; run it with LC_ALL=C).
# Every form gives a CSR XML record with the example settings
# (docs/example/csr-settings.json): its laboratory is the settings' party,
# its area slots hold Marsden squares of 10, 5 and 1 degrees, its rows
# catalogue codes with counts, and each has a cruise name of its own. The
# first 1 296 forms have Form IDs of their own, so that no two of their
# records share a file name.
#   LC_ALL=C awk -v n=1000 -v dir=/tmp/forms [-v large=1] -f generate_forms.awk
function type_text(t) { return t < 10 ? " " t : "" t }
function pick(list, k,    parts, c) { c = split(list, parts, "|"); return parts[k % c + 1] }
# With -v large=1 every field but the Form ID is its text repeated to 4 400
# bytes, so that a form is just under the 1 MiB a form file may hold: the
# largest forms the reader accepts.
function data(t, text) {
    if (large && t != 1) {
        if (text == "") text = "Repeat hydrography of the section"
        base = text
        while (length(text) < 4400) text = text ", " base
        text = substr(text, 1, 4400)
    }
    printf "%s %s\r\n", type_text(t), text > file
}
function sep() { printf "99\r\n" > file }

# Distinct names: two characters from 36 (the Form ID, which the CSR
# records are named by, whatever its case), then the case of "tlv" and
# ".our" for the forms beyond the first 1 296.
function form_name(i,    chars, a, b, v, prefix, suffix) {
    chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    a = substr(chars, i % 36 + 1, 1)
    b = substr(chars, int(i / 36) % 36 + 1, 1)
    v = int(i / 1296)
    prefix = (v % 2 ? "t" : "T") (int(v / 2) % 2 ? "l" : "L") (int(v / 4) % 2 ? "v" : "V")
    suffix = (int(v / 8) % 2 ? ".o" : ".O") (int(v / 16) % 2 ? "u" : "U") (int(v / 32) % 2 ? "r" : "R")
    id = a b
    return prefix id suffix
}

BEGIN {
    months = "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec"
    countries = "Germany|Norway|United Kingdom|France|Netherlands|Denmark|Espa\361a|T\374rkiye"
    ships = "Ocean Star|Meteor|Polarstern|H\345kon Mosby|Pelagia|Thalassa|Dana|Celtic Explorer"
    ports = "Kiel|Bremerhaven|Troms\370|Brest|G\366teborg|Reykjav\355k|Hull|A Coru\361a"
    scientists = "Dr. A. Scientist, Dr. B. Colleague|Dr. J. M\374ller, Dr. \305. \330deg\345rd"
    notes = "CTD casts with rosette sampler, section |CTD casts \226 rosette, 0\26020' to section "
    codes = "H10|H71|B02|H16|H17|G04|D01|M05|H21|B08"
    # Squares of the North Atlantic and beyond, as kelvas-cli square gives
    # them; a slot takes the 10-, 5- or 1-degree square of one.
    squares = "216;478|216;353|217;113|146;382|146;132|111;360|076;373|041;245|" \
              "219;235|287;102|215;489|215;144|339;120|442;458|001;353|151;206"
    for (i = 0; i < n; ++i) {
        file = dir "/" form_name(i)
        printf " 0 KELVAS .OUR file No 96/1 - 41 record types - cycles separated by 99\r\n" > file
        printf " 0 Type 25 occurs 18 times; 32-35 cycles 26 times; 36-40 cycles 15 times\r\n" > file
        printf " 0 Type 0 (this record) 3 times, all others once only\r\n" > file
        sep()
        year = 1990 + i % 30
        data(1, id); data(2, pick(countries, i)); data(3, i % 3 ? "" : "REF/" year "-" i)
        data(4, i % 4 ? "" : "WOCE"); data(5, i % 8 ? "" : "IOC")
        data(6, pick(ships, i)); data(7, "DB" (1000 + i % 9000)); data(8, "Research Vessel")
        data(9, "CR-" i); data(10, pick(scientists, i))
        data(11, "Marine Institute")
        data(12, 1 + i % 28); data(13, pick(months, i)); data(14, year)
        # The cruise ends in the next month, in the next year after December.
        data(15, 1 + (i + 11) % 28); data(16, pick(months, i + 1)); data(17, year + (i % 12 == 11))
        data(18, pick(ports, i)); data(19, i % 5 ? pick(ports, i + 3) : "")
        data(20, "Seasonal survey of hydrography, nutrients and plankton along the standard " \
                 "sections, with moored current meters recovered and redeployed; weather " \
                 "delays of two days in the second week, otherwise as planned (cruise " i ").")
        data(21, i % 2 ? "Y" : "N"); data(22, "North Sea and Skagerrak")
        data(23, i % 6 ? "" : "5745.3N"); data(24, i % 6 ? "" : "00830.0E")
        sep()
        slots = 3 + i % 8
        for (s = 0; s < 18; ++s) data(25, s < slots ? substr(pick(squares, i + s), 1, 3 + 2 * ((i + s) % 3)) : "")
        sep()
        data(26, "Marine Institute")
        data(27, i % 2 ? "National Oceanographic Data Centre, Data Management Group" : "")
        for (t = 28; t <= 31; ++t) data(t, "")
        sep()
        rows = 5 + i % 11
        for (r = 0; r < 26; ++r) {
            filled = r < rows
            data(32, filled ? pick(codes, r + i) (r % 3 ? "" : "," pick(codes, r + i + 1)) : "")
            data(33, filled ? " " (10 + (r * 7 + i) % 90) " stations" : "")
            data(34, filled ? (r % 2 && i % 2 ? "AB" : "A") : "")
            data(35, filled ? pick(notes, (r == 1) + i) r : "")
            sep()
        }
        series = 2 + i % 5
        for (r = 0; r < 15; ++r) {
            filled = r < series
            data(36, filled ? pick(codes, r) : "")
            data(37, filled ? "A" : "")
            data(38, filled ? sprintf("%02d%02d.%dN", 54 + r % 6, (r * 13) % 60, r % 10) : "")
            data(39, filled ? sprintf("%03d%02d.%dE", 3 + r % 9, (r * 17) % 60, r % 10) : "")
            data(40, filled && r % 2 ? "moored current meter, 12 months" : "")
            sep()
        }
        printf "41 End of Form\r\n" > file
        close(file)
    }
}
