// SPDX-License-Identifier: Apache-2.0
// Utility > Import track in the whole program: the question before filled
// slots are replaced, the slots and dates filled, the summary, and the
// track drawn on a map with the slots' squares shaded until another form
// is opened or made.
#include "track/track_import.h"

#include <QImage>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "ui/app_fixture.h"
#include "ui/cruise_overlay.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"

namespace kelvas {
namespace {

using testing::AppTest;

// Written by hand: 54.5 N from 0.5 E to 9.5 E, ten hours a leg.
const char* const kTrack =
    "$GPRMC,000000.00,A,5430.0000,N,00030.0000,E,10.0,90.0,020524,,,A*56\r\n"
    "$GPRMC,100000.00,A,5430.0000,N,00530.0000,E,10.0,90.0,020524,,,A*52\r\n"
    "$GPRMC,200000.00,A,5430.0000,N,00930.0000,E,10.0,90.0,020524,,,A*5D\r\n";

std::string Summary(const std::string& path) {
    return "Track " + path +
           "\r\nformat: NMEA 0183"
           "\r\nfixes: 3 read, 3 kept, 0 dropped"
           "\r\ndropped: 0 bad checksum, 0 not a valid fix, 0 unreadable, 0 out of range, 0 "
           "faster than 50 knots"
           "\r\nlevel: 1-degree squares, 10 squares"
           "\r\ntime: 2024-05-02T00:00:00Z to 2024-05-02T20:00:00Z"
           "\r\nbox: latitude 54.5000 to 54.5000, longitude 0.5000 to 9.5000";
}

class TrackImportTest : public AppTest {
  protected:
    TrackImportTest() {
        path = dir.File("cruise.nmea");
        testing::WriteBytes(path, kTrack);
    }

    QString Slot(int j) { return Line(AreaSlot(j))->text(); }

    // The North Sea map as a picture: 25 by 20 degrees, a degree some twenty
    // pixels, so that a pixel of the line and one of a square beside it are
    // far enough apart.
    QImage NorthSea() {
        app->OpenMap("msg");
        auto* map = static_cast<ui::MarsdenMapWindow*>(app->MapWindow("msg"));
        EXPECT_NE(map, nullptr);
        if (!map) return {};
        EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
        return map->Surface()->grab().toImage();
    }

    // The pixel of a position on the North Sea map (10 W to 15 E, 65 N to 45 N).
    static QColor At(const QImage& image, double latitude, double longitude) {
        const int x = static_cast<int>((longitude + 10) / 25 * image.width());
        const int y = static_cast<int>((65 - latitude) / 20 * image.height());
        return image.pixelColor(x, y);
    }

    testing::TempDir dir;
    std::string path;
};

TEST_F(TrackImportTest, FillsTheSlotsAndDatesAndDrawsTheTrackWithItsSquares) {
    const QImage before = NorthSea();
    app->Form().SetText(AreaSlot(0), "IHB01");  // asked about, then replaced
    platform.ExpectOpenDialog(path);
    platform.ExpectQuestion(track::kReplaceSlotsQuestion, Answer::Yes);
    platform.ExpectMessage(Summary(path));
    Choose(&app->Main(), "cmdtrack");
    EXPECT_TRUE(platform.AllExpectationsUsed());

    const char* codes[] = {"216;140", "216;141", "216;142", "216;143", "216;144",
                           "216;245", "216;246", "216;247", "216;248", "216;249"};
    for (int j = 0; j < kAreaSlotCount; ++j) {
        EXPECT_EQ(Slot(j), j < 10 ? QString(codes[j]) : QString()) << j;
    }
    EXPECT_EQ(Line(kStartDay)->text(), "2");
    EXPECT_EQ(Line(kStartMonth)->text(), "May");
    EXPECT_EQ(Line(kStartYear)->text(), "2024");
    EXPECT_EQ(Line(kEndDay)->text(), "2");
    EXPECT_EQ(app->Form().Changed(), 1);

    // The open map draws the track over 54.5 N and shades the slots'
    // squares (54 to 55 N); away from both it is the chart as before.
    const QImage after = NorthSea();
    ASSERT_EQ(after.size(), before.size());
    const QColor line = At(after, 54.5, 5.5);
    EXPECT_GT(line.red(), 150);
    EXPECT_LT(line.green(), 80);
    EXPECT_LT(line.blue(), 80);
    const QColor shadedBefore = At(before, 54.85, 5.5), shaded = At(after, 54.85, 5.5);
    EXPECT_NE(shaded, shadedBefore);
    EXPECT_GT(shaded.blue() - shaded.red(), shadedBefore.blue() - shadedBefore.red());
    EXPECT_EQ(At(after, 56.5, 5.5), At(before, 56.5, 5.5));
    EXPECT_EQ(At(after, 54.5, 12.5), At(before, 54.5, 12.5));

    // A square clicked in afterwards is shaded at once.
    app->Form().SetText(AreaSlot(10), "216;162");  // 56-57 N, 2-3 E
    EXPECT_NE(At(NorthSea(), 56.5, 2.5), At(before, 56.5, 2.5));

    // A new form has no track: the map is the chart again.
    platform.ExpectQuestion("You have not saved previous form. OK to clear?", Answer::Yes);
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::Yes);
    Choose(&app->Main(), "cmdnew");
    EXPECT_EQ(At(NorthSea(), 54.5, 5.5), At(before, 54.5, 5.5));
    EXPECT_EQ(app->Context().shared.ImportedTrack(), nullptr);
}

TEST_F(TrackImportTest, TheDialogOffersTheFormsOwnTrackNeverTheFormFile) {
    const std::string form = dir.File("TLVAB.OUR");
    testing::WriteBytes(form, " 1 AB\r\n");
    platform.ExpectOpenDialog(form);
    platform.ExpectMessage("WARNING! Input File not correctly Formatted");
    Choose(&app->Main(), "cmdopen");
    platform.ExpectOpenDialogCancelled();
    Choose(&app->Main(), "cmdtrack");
    testing::WriteBytes(dir.File("TLVAB.nmea"), kTrack);
    platform.ExpectOpenDialogCancelled();
    Choose(&app->Main(), "cmdtrack");
    EXPECT_TRUE(platform.AllExpectationsUsed());
    ASSERT_EQ(platform.dialogRequests.size(), 3U);
    for (std::size_t i : {1U, 2U}) {
        EXPECT_EQ(platform.dialogRequests[i].filter, track::kTrackOpenFilter);
        EXPECT_EQ(platform.dialogRequests[i].lastFile, form);
        EXPECT_FALSE(platform.dialogRequests[i].offerLastFile);
    }
    EXPECT_EQ(platform.dialogRequests[1].presetName, "");
    EXPECT_EQ(platform.dialogRequests[2].presetName, "TLVAB.nmea");
}

// Utility > CSR XML writes the imported track into the open form's record.
TEST_F(TrackImportTest, TheRecordOfTheOpenFormCarriesTheImportedTrack) {
    const std::string settings = dir.File("kelvas/csr-settings.json");
    std::filesystem::create_directories(dir.Path() / "kelvas");
    std::filesystem::copy_file(std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json", settings);
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);

    platform.ExpectOpenDialog(std::string(KELVAS_TEST_DATA) + "/e2e/TLVAB.OUR");
    Choose(&app->Main(), "cmdopen");
    platform.ExpectOpenDialog(path);
    platform.ExpectQuestion(track::kReplaceSlotsQuestion, Answer::Yes);
    platform.ExpectMessage(Summary(path));
    Choose(&app->Main(), "cmdtrack");
    platform.ExpectSaveDialog("TLVAB.xml", dir.File("out.xml"));
    platform.ExpectMessage("CSR XML record written to " + dir.File("out.xml") +
                           "\r\n\r\nWarnings:"
                           "\r\nShip/Platform Name \"Ocean Star\" is not in C17; it is written "
                           "as a text keyword");
    Choose(&app->Main(), "cmdcsrxml");
    if (before != nullptr) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_TRUE(platform.AllExpectationsUsed());
    const std::string xml = testing::ReadBytes(dir.File("out.xml"));
    // Along one parallel the track is its two ends.
    EXPECT_NE(xml.find("<gml:posList srsDimension=\"2\">54.50000 0.50000 54.50000 9.50000"
                       "</gml:posList>"),
              std::string::npos)
        << xml;
    // The box reaches the track's own east and north, not its squares' (10 E,
    // 55 N); the form's time series point at 29 N 15 W widens it.
    EXPECT_NE(xml.find("<gmd:eastBoundLongitude><gco:Decimal>9.50</gco:Decimal>"),
              std::string::npos);
    EXPECT_NE(xml.find("<gmd:northBoundLatitude><gco:Decimal>54.50</gco:Decimal>"),
              std::string::npos);
}

TEST_F(TrackImportTest, NoToTheQuestionOrACancelledDialogChangesNothing) {
    app->Form().SetText(AreaSlot(0), "IHB01");
    app->Form().SetChanged(0);
    platform.ExpectOpenDialogCancelled();
    Choose(&app->Main(), "cmdtrack");
    platform.ExpectOpenDialog(path);
    // Yes throws the user's slots away: Enter must keep them.
    platform.ExpectExactly(
        {kAppTitle, track::kReplaceSlotsQuestion, Buttons::YesNo, Icon::None, Answer::No},
        Answer::No);
    Choose(&app->Main(), "cmdtrack");
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ(Slot(0), "IHB01");
    EXPECT_EQ(Slot(1), "");
    EXPECT_EQ(Line(kStartDay)->text(), "");
    EXPECT_EQ(app->Form().Changed(), 0);
    EXPECT_EQ(app->Context().shared.ImportedTrack(), nullptr);
}

TEST_F(TrackImportTest, AFileThatIsNoTrackIsOneMessage) {
    const std::string table = dir.File("depths.csv");
    testing::WriteBytes(table, "time,depth\n2024-05-01T00:00:00Z,12\n");
    platform.ExpectOpenDialog(table);
    platform.ExpectMessage(table +
                           ": has no latitude and longitude columns (a header naming lat, "
                           "latitude or ship_latitude and lon, long, longitude or "
                           "ship_longitude)");
    Choose(&app->Main(), "cmdtrack");
    const std::string missing = dir.File("missing.nmea");
    platform.ExpectOpenDialog(missing);
    platform.ExpectMessage(missing + ": No such file or directory");
    Choose(&app->Main(), "cmdtrack");
    const std::string invalid = dir.File("invalid.nmea");
    testing::WriteBytes(invalid,
                        "$GPRMC,133000.00,V,5430.0000,N,01230.0000,E,10.0,90.0,010524,,,N*4F\r\n");
    platform.ExpectOpenDialog(invalid);
    platform.ExpectMessage("Track " + invalid +
                           "\r\nformat: NMEA 0183"
                           "\r\nfixes: 1 read, 0 kept, 1 dropped"
                           "\r\ndropped: 0 bad checksum, 1 not a valid fix, 0 unreadable, 0 out "
                           "of range, 0 faster than 50 knots"
                           "\r\ntime: none (no fix kept has a date and time)"
                           "\r\nThe file holds no position that could be kept.");
    Choose(&app->Main(), "cmdtrack");
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ(app->Context().shared.ImportedTrack(), nullptr);
}

}  // namespace
}  // namespace kelvas
