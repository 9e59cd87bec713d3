// SPDX-License-Identifier: Apache-2.0
// The windows under a larger desktop font and on a small screen (what a scale
// factor of 2 makes of 1280 x 1024): fonts and designed sizes grow in
// proportion, fractions of the window stay, and no caption, field or block
// is cut off or runs into another.
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/guidance.h"
#include "ui/app_fixture.h"
#include "ui/converter_window.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"

namespace kelvas {
namespace {

// The desktop's default font for as long as it lives, as a user's font
// settings give it.
class DesktopFont {
  public:
    explicit DesktopFont(double points) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved_); }

  private:
    QFont saved_;
};

// Whether the field shows `text` whole: with the caret at its end, nothing
// has scrolled out at the start.
bool ShowsWhole(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(static_cast<int>(text.size()));
    const QRect inside = field->contentsRect();
    return field->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y())) == 0;
}

// Each problem of the page: a caption not shown whole or meeting its field,
// a field too low for a line of its font.
std::vector<std::string> CutOrMeeting(ui::PageWindow& page) {
    std::vector<std::string> found;
    for (QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->objectName() == "separator") continue;
        const std::string name = label->objectName().toStdString();
        const QFontMetrics metrics(label->font());
        if (label->width() < metrics.horizontalAdvance(label->text()) ||
            label->height() < metrics.height()) {
            found.push_back(name + " cut off");
        }
        if (QWidget* field = label->buddy();
            field && label->geometry().intersects(field->geometry())) {
            found.push_back(name + " meets its field");
        }
    }
    for (int i = 0; i < kPageFieldCount[page.Page()]; ++i) {
        QWidget* field = page.FieldWidget(i);
        if (field->height() < QFontMetrics(field->font()).height()) {
            found.push_back(field->objectName().toStdString() + " too low");
        }
    }
    return found;
}

class FontSizeTest : public testing::AppTest {
  protected:
    // A fresh program under the desktop font of the moment.
    void Restart() {
        app.reset();
        app = std::make_unique<ui::Application>(platform);
    }
    // The page's fields of fixed form, each with its widest entry shown whole.
    void ExpectWidestEntriesWhole() {
        struct Entry {
            FieldRef field;
            const char* text;
        };
        const Entry entries[] = {
            {AreaSlot(0), "215;436"},
            {AreaSlot(kAreaSlotCount - 1), "IHB48m"},
            {kFixedLatitude, "2900.0N"},
            {kFixedLongitude, "01500.0W"},
            {TimeSeriesRow(0).latitude, "2900.0N"},
            {TimeSeriesRow(0).longitude, "01500.0W"},
        };
        for (const Entry& e : entries) {
            app->Page(e.field.page).show();
            EXPECT_TRUE(ShowsWhole(Line(e.field), e.text)) << e.text;
        }
    }
};

TEST_F(FontSizeTest, SixteenPointsGrowFontsAndDesignedSizesInProportion) {
    platform.screen = ScreenInfo{1280, 1024, 96, 96};
    Restart();
    const QRect countryAtStandard = app->Page(1).FieldWidget(kCountry.index)->geometry();
    EXPECT_DOUBLE_EQ(app->Page(1).font().pointSizeF(), 8.25);
    DesktopFont desktop(16);
    Restart();
    // 16 points are 16/9 of the standard size.
    const double grown = 16.0 / 9.0;

    ui::PageWindow& general = app->Page(1);
    EXPECT_NEAR(general.font().pointSizeF(), 8.25 * grown, 1e-3);
    EXPECT_NEAR(general.menuBar()->font().pointSizeF(), 8.25 * grown, 1e-3);
    // Fractions of the window stay where they were; 250 twips of height
    // grow to 444, a 500-twip field to 889, 2000 to 3556 (15 twips a pixel).
    const QRect country = general.FieldWidget(kCountry.index)->geometry();
    EXPECT_EQ(country.topLeft(), countryAtStandard.topLeft());
    EXPECT_EQ(country.width(), countryAtStandard.width());
    EXPECT_EQ(country.height(), 30);
    EXPECT_EQ(app->Page(4).FieldWidget(TimeSeriesRow(0).rp.index)->width(), 59);
    // The main window's title block and its 12 points.
    auto* title = app->Main().findChild<QTextEdit*>("Text1");
    ASSERT_NE(nullptr, title);
    EXPECT_NEAR(title->font().pointSizeF(), 12 * grown, 1e-3);
    EXPECT_EQ(title->height(), 237);

    for (int page = 1; page <= kPageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(CutOrMeeting(app->Page(page)), std::vector<std::string>());
    }
    ExpectWidestEntriesWhole();
}

TEST_F(FontSizeTest, ASmallScreenCutsOffNoCaptionFieldOrBlock) {
    // 1280 x 1024 pixels at a scale factor of 2.
    platform.screen = ScreenInfo{640, 512, 96, 96};
    Restart();
    for (int page = 1; page <= kPageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(CutOrMeeting(app->Page(page)), std::vector<std::string>());
    }
    ExpectWidestEntriesWhole();
    // A widened field stays clear of the next one in its row.
    ui::PageWindow& timeSeries = app->Page(4);
    EXPECT_LT(timeSeries.FieldWidget(TimeSeriesRow(0).longitude.index)->geometry().right(),
              timeSeries.FieldWidget(TimeSeriesRow(0).description.index)->x());

    // The guidance box starts below the title's lines.
    app->Main().ShowHowTo();
    auto* title = app->Main().findChild<QTextEdit*>("Text1");
    std::unique_ptr<QTextDocument> lines(title->document()->clone());
    lines->setTextWidth(title->width());
    EXPECT_GE(app->Main().GuidanceBox()->y(), title->y() + lines->size().height());
}

TEST_F(FontSizeTest, TheConverterShowsItsWholeExplanation) {
    struct Case {
        double points;
        ScreenInfo screen;
    };
    const Case cases[] = {{16, ScreenInfo{1280, 1024, 96, 96}}, {9, ScreenInfo{640, 512, 96, 96}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        DesktopFont desktop(c.points);
        platform.screen = c.screen;
        ui::ConverterWindow converter(platform, QDir::tempPath());
        converter.show();
        QApplication::processEvents();
        EXPECT_EQ(converter.Explanation()->verticalScrollBar()->maximum(), 0);
        EXPECT_LE(converter.Explanation()->geometry().bottom(), converter.DirectoryList()->y());
    }
}

TEST_F(FontSizeTest, AtSixteenPointsTheAboutBoxKeepsItsLinesWhole) {
    DesktopFont desktop(16);
    ui::QtPlatform qt;
    QStringList cut;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        const QFontMetrics metrics(label->font());
        // The text starts after the label's indent.
        const int room = label->contentsRect().width() - std::max(label->indent(), 0);
        for (const QString& line : label->text().split('\n')) {
            if (metrics.horizontalAdvance(line) > room) cut << line;
        }
        box->done(QMessageBox::Ok);
    });
    qt.ShowMessage(Notice(AboutText(), kAboutTitle));
    EXPECT_EQ(cut, QStringList());
}

}  // namespace
}  // namespace kelvas
