// SPDX-License-Identifier: Apache-2.0
// The typical course through the program, on the real windows: open a form,
// edit page 1, pick a square on a map and a code in the picker, save over the
// file, convert the directory; then the saved form and the exchange file are
// compared with the expected files byte for byte.
#include <QListWidget>
#include <QTreeWidget>
#include <filesystem>

#include "pages/general_checks.h"
#include "support/temp_dir.h"
#include "ui/app_fixture.h"
#include "ui/converter_window.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/parameter_code_window.h"

namespace kelvas {
namespace {

using testing::AppTest;
using testing::ReadBytes;

const std::string kData = std::string(KELVAS_TEST_DATA) + "/e2e/";

// Replaces a line field's text the way a user does: select all, then type.
void Retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

class EndToEndTest : public AppTest {
  protected:
    testing::TempDir dir;
    std::filesystem::path startDir = std::filesystem::current_path();
    ~EndToEndTest() override { std::filesystem::current_path(startDir); }
};

TEST_F(EndToEndTest, OpenEditPickSaveConvert) {
    const std::string form = dir.File("TLVAB.OUR");
    std::filesystem::copy_file(kData + "TLVAB.OUR", form);

    // 1. File > Open: the form fills the pages, the flag is 0, page 1 shows.
    platform.ExpectOpenDialog(form);
    Choose(&app->Main(), "cmdopen");
    ASSERT_TRUE(app->Page(1).isVisible());
    EXPECT_EQ(app->Form().Changed(), 0);
    EXPECT_EQ(Line(kShipName)->text(), "Ocean Star");

    // 2. New dates and ship; a month typed in lower case warns as it is typed.
    Retype(Line(kStartDay), "6");
    platform.ExpectMessage(kMonthMessage);  // "m"
    platform.ExpectMessage(kMonthMessage);  // "ma"
    platform.ExpectMessage(kMonthMessage);  // "may"
    Retype(Line(kStartMonth), "may");
    Retype(Line(kStartMonth), "May");
    Retype(Line(kEndDay), "30");
    Retype(Line(kEndMonth), "Jun");
    Retype(Line(kShipName), "Polar Star");
    EXPECT_EQ(app->Form().Changed(), 1);

    // 3. Page 2 by the page menu, then the North Atlantic map; a pointer move
    //    over 42.5 N 17.5 W and a right click add its 10-degree square.
    Choose(&app->Page(1), "msq");
    ASSERT_TRUE(app->Page(2).isVisible());
    Choose(&app->Page(2), "msa");
    auto* map = static_cast<ui::MarsdenMapWindow*>(app->MapWindow("msa"));
    ASSERT_NE(map, nullptr);
    const QPoint pixel = map->Surface()->ToPixel({8.5, 8.5}).toPoint();
    QTest::mouseMove(map->Surface(), pixel);
    EXPECT_EQ(app->Context().shared.SquareUnderPointer(), "146;227");
    EXPECT_TRUE(map->Readout()->text().endsWith("Marsden Square: 146;227"));
    QTest::mouseClick(map->Surface(), Qt::RightButton, {}, pixel);
    EXPECT_EQ(app->Form().Text(AreaSlot(2)), "146");
    EXPECT_EQ(Line(AreaSlot(2))->text(), "146");

    // 4. Page 3 and its picker: "H10 CTD stations" lands in the first empty
    //    RP field, the focus moves to that row's No. field, the picker closes.
    Choose(&app->Page(2), "Obs");
    ASSERT_TRUE(app->Page(3).isVisible());
    Choose(&app->Page(3), "rpcodes");
    auto* picker = static_cast<ui::ParameterCodeWindow*>(app->ParameterPicker());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    QListWidget* l1 = picker->List(0);
    QList<QListWidgetItem*> ctd = l1->findItems("H10 CTD stations", Qt::MatchExactly);
    ASSERT_EQ(ctd.size(), 1);
    QTest::mouseClick(l1->viewport(), Qt::LeftButton, {}, l1->visualItemRect(ctd[0]).center());
    EXPECT_EQ(app->Form().Text(ObservationRow(1).rp), "H10");
    EXPECT_EQ(app->ParameterPicker(), nullptr);

    // 5. File > Save over the file, after the overwrite question.
    platform.ExpectSaveDialog("TLVAB.OUR", form);
    platform.ExpectQuestion("File Already Exists, OK?", Answer::Yes);
    platform.ExpectMessage("Form Saved");
    Choose(&app->Main(), "CMDsave");
    EXPECT_EQ(app->Form().Changed(), 0);
    EXPECT_EQ(ReadBytes(form), ReadBytes(kData + "TLVAB.saved.OUR"));

    // 6. Utility > Our2inf in the form's directory: the first click in the
    //    directory list offers the directory, and the conversion runs.
    std::filesystem::current_path(dir.Path());
    Choose(&app->Main(), "cmdourinf");
    auto* converter = static_cast<ui::ConverterWindow*>(app->Converter());
    ASSERT_NE(converter, nullptr);
    const std::string source = dir.Path().string() + "/";
    platform.ExpectQuestion(
        " 1 KELVAS (.OUR) Files are in this directory\r\nDo you want to convert these to a .INF "
        "File?",
        Answer::Yes, "OUR2INF");
    platform.ExpectQuestion("Output File will be " + source + "DUNVA.INF. OK?", Answer::Yes,
                            "OUR2INF");
    platform.ExpectMessage(" 1 forms have been converted\r\n\r\nOutput is in File " + source +
                           "DUNVA.INF");
    QTreeWidget* dirs = converter->DirectoryList();
    QTreeWidgetItem* item = dirs->currentItem() ? dirs->currentItem() : dirs->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(item).center());
    // The offer waits until the click can no longer begin a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(ReadBytes(dir.File("DUNVA.INF")), ReadBytes(kData + "DUNVA.INF"));
    // The conversion leaves the open form alone.
    EXPECT_EQ(app->Form().Changed(), 0);
}

}  // namespace
}  // namespace kelvas
