#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The package's machine-readable copyright file, as a packager reads it:

  check_copyright.py COPYRIGHT [COMMON_LICENSES_DIR]

Every paragraph is a header, a Files paragraph (Files, Copyright and
License) or a stand-alone License paragraph; every licence a Files paragraph
names has its text, in that paragraph or in a License paragraph of its own;
a text is the whole licence (its own closing words, not a pointer to a web
page) unless the licence is one of Debian's common licences, which the text
must then point to. Prints each fault as COPYRIGHT:LINE: message; exits 1
when there is one.
"""
import os
import re
import sys

# Words only the complete text of each licence holds, near its end.
FULL_TEXT_ENDS = {
    "BSD-3-clause": "EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE",
    "Expat": "OTHER DEALINGS IN THE SOFTWARE",
    "CC-BY-4.0": "Creative Commons may be contacted at creativecommons.org",
    "public-domain": "public domain",
}


def paragraphs(path):
    """(first line number, {field: (line, value lines)}) for each paragraph."""
    result, fields, field, start = [], {}, None, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines + [""], start=1):
        if not line.strip():
            if fields:
                result.append((start, fields))
            fields, field, start = {}, None, None
            continue
        if line[0] in " \t":
            if field is None:
                raise SystemExit(f"{path}:{number}: continuation line without a field")
            fields[field][1].append("" if line.strip() == "." else line.strip())
            continue
        name, _, value = line.partition(":")
        field = name.strip()
        fields[field] = (number, [value.strip()])
        start = start or number
    return result


def licence_names(expression):
    """The short names of "A and B", "A or B", "A with X exception"."""
    names = []
    for part in re.split(r"\s+(?:and|or)\s+", expression):
        names.append(re.sub(r"\s+with\s+.*$", "", part.strip()).strip(", "))
    return [n for n in names if n]


def main():
    path = sys.argv[1]
    common = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/common-licenses"
    faults = []
    texts, used = {}, []
    for number, fields in paragraphs(path):
        if "Format" in fields:
            continue
        if "License" not in fields:
            faults.append((number, "paragraph without a License field"))
            continue
        line, value = fields["License"]
        text = "\n".join(value[1:]).strip()
        if "Files" in fields:
            if not "".join(fields.get("Copyright", (0, []))[1]).strip():
                faults.append((number, "Files paragraph without Copyright"))
            for name in licence_names(value[0]):
                used.append((line, name))
            if text:
                for name in licence_names(value[0]):
                    texts.setdefault(name, (line, text))
        else:
            if value[0] in texts:
                faults.append((line, f"a second text for {value[0]}"))
            texts[value[0]] = (line, text)
    for line, name in used:
        if name not in texts or not texts[name][1]:
            faults.append((line, f"no text for licence {name}"))
            continue
        text_line, text = texts[name]
        flat = " ".join(text.split())
        if os.path.exists(os.path.join(common, name)):
            if f"/usr/share/common-licenses/{name}" not in flat:
                faults.append((text_line, f"{name}: the text does not point to "
                                          f"/usr/share/common-licenses/{name}"))
            continue
        ending = FULL_TEXT_ENDS.get(name)
        if ending is None:
            faults.append((text_line, f"{name}: a licence this check does not know; add "
                                      "the words its full text ends with"))
        elif ending not in flat:
            faults.append((text_line, f"{name}: not the full text (\"{ending}\" is missing)"))
    for line, message in sorted(set(faults)):
        print(f"{path}:{line}: {message}")
    if not faults:
        print(f"{path}: {len(set(n for _, n in used))} licences, each with its text")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
