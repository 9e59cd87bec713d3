// SPDX-License-Identifier: Apache-2.0
// What a screen reader is told of the windows: every field, list and box has
// a name, each page caption labels its field, each field's description is
// its help, and help and status messages are announced where they appear.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "location/map_table.h"
#include "ui/app_fixture.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"

namespace kelvas {
namespace {

using testing::AppTest;

class AccessibleNamesTest : public AppTest {
  protected:
    // The controls of `window` a screen reader lands on, with the name it
    // would say; hidden ones too, for they show on demand.
    static QStringList Unnamed(QWidget* window) {
        QStringList unnamed;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                                 qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QAbstractItemView*>(w);
            // A combo box's drop-down list and a view's header are parts of
            // the control they belong to.
            if (!control || w->window() != window || qobject_cast<QHeaderView*>(w)) continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty()) {
                unnamed << window->objectName() + "/" + w->objectName() + " (" +
                               w->metaObject()->className() + ")";
            }
        }
        return unnamed;
    }

    static QString SpokenName(QWidget* w) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    }
};

TEST_F(AccessibleNamesTest, NoWindowHasAnUnnamedControl) {
    std::vector<QWidget*> windows = {&app->Main()};
    for (int page = 1; page <= kPageCount; ++page) windows.push_back(&app->Page(page));
    app->ShowParameterPicker(3);
    windows.push_back(app->ParameterPicker());
    app->ShowConverter();
    windows.push_back(app->Converter());
    for (const MarsdenMap& map : MarsdenMaps()) {
        app->OpenMap(map.key);
        windows.push_back(app->MapWindow(map.key));
    }
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Unnamed(window), QStringList()) << window->objectName().toStdString();
    }
}

TEST_F(AccessibleNamesTest, FieldsSayTheirCaptionsAndCaptionsLabelThem) {
    struct Case {
        FieldRef field;
        const char* name;
        const char* label;
        int labelIndex;
    };
    const Case cases[] = {
        {kFormId, "Form ID", "Lab", 0},
        {kNarrative, "Cruise Narrative", "Lab", 19},
        {AreaSlot(0), "Area 1", "Lab", 3},
        {ObservationRow(0).rp, "RP, row 1", "Lab1", 0},
        {ObservationRow(13).description, "Description, row 14", "lab2", 3},
        {TimeSeriesRow(0).latitude, "Latitude, row 1", "Lab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* field = app->Page(c.field.page).FieldWidget(c.field.index);
        EXPECT_EQ(SpokenName(field), c.name);
        ui::ClickLabel* label = app->Page(c.field.page).Label(c.label, c.labelIndex);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), field);
        // The relation a screen reader follows from the field to its caption.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
        bool labelled = false;
        for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
            labelled = labelled || other->object() == label;
        }
        EXPECT_TRUE(labelled);
    }
}

// What the windows announce: the texts of their notification objects each
// time one comes up, with the role a screen reader knows them by.
class AnnouncementSpy : public QObject {
  public:
    AnnouncementSpy() { qApp->installEventFilter(this); }
    ~AnnouncementSpy() override { qApp->removeEventFilter(this); }
    QStringList texts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "announcement") {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
            EXPECT_EQ(face->role(), QAccessible::Notification);
            texts << face->text(QAccessible::Name);
        }
        return false;
    }
};

TEST_F(AccessibleNamesTest, EachFieldDescribesItselfByTheHelpOfItsCaption) {
    struct Case {
        FieldRef field;
        const char* label;  // whose click shows the help meant
        int labelIndex;
        const char* start;  // of the help
    };
    const Case cases[] = {
        {kFormId, "Lab", 0, "ID: "},
        {kNarrative, "Lab", 19, "CRUISE NARRATIVE: "},
        {AreaSlot(kAreaSlotCount - 1), "Lab", 3, "Enter here the Marsden Square(s)"},
        {EnquiryAddress(4), "labenq", 0, "ENQUIRIES"},
        {ObservationRow(0).rp, "Lab1", 0, "OBSERVATIONS"},
        // The right half is explained by the captions on the left.
        {ObservationRow(13).rp, "Lab1", 0, "OBSERVATIONS"},
        {ObservationRow(kObservationRowCount - 1).description, "Lab1", 3, "OBSERVATIONS"},
        {TimeSeriesRow(14).longitude, "Lab", 3, "TIME SERIES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "p" << c.field.page << "(" << c.field.index << ")");
        ui::PageWindow& page = app->Page(c.field.page);
        page.show();
        QTest::mouseClick(page.Label(c.label, c.labelIndex), Qt::LeftButton);
        const QString help = page.HelpBox()->toPlainText();
        ASSERT_TRUE(help.startsWith(c.start)) << help.left(40).toStdString();
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(page.FieldWidget(c.field.index));
        EXPECT_EQ(face->text(QAccessible::Description).toStdString(), help.toStdString());
        page.hide();
    }
}

TEST_F(AccessibleNamesTest, HelpAndStatusMessagesAreAnnounced) {
    AnnouncementSpy spy;
    // F1 in a right-hand field of page 3: the left caption's help, spoken.
    ui::PageWindow& page = app->Page(3);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.FocusField(ObservationRow(20).number.index);
    QTest::keyClick(page.FieldWidget(ObservationRow(20).number.index), Qt::Key_F1);
    ASSERT_TRUE(page.HelpBox()->isVisible());
    EXPECT_TRUE(page.HelpBox()->toPlainText().startsWith("OBSERVATIONS\n\n1. RP"));
    EXPECT_EQ(spy.texts, QStringList({page.HelpBox()->toPlainText()}));

    // The status line's messages, spoken from the main window.
    spy.texts.clear();
    app->Main().show();
    Choose(&app->Main(), "clrpag1");
    EXPECT_EQ(app->Main().Status(), "Page 1 cleared");
    Choose(&app->Main(), "clrpag1");
    EXPECT_EQ(spy.texts, QStringList({"Page 1 cleared", "Page 1 cleared"}));
}

TEST_F(AccessibleNamesTest, AWindowShownAgainRepeatsNothingItSaidBefore) {
    AnnouncementSpy spy;
    // Page 1's help by F1, then the page left and come back to.
    ui::PageWindow& page = app->Page(1);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.FocusField(kFormId.index);
    QTest::keyClick(page.FieldWidget(kFormId.index), Qt::Key_F1);
    ASSERT_EQ(spy.texts.size(), 1);
    Choose(&page, "msq");
    ASSERT_FALSE(page.isVisible());
    Choose(&app->Page(2), "Gen");
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(spy.texts.size(), 1) << spy.texts.join(" | ").toStdString();

    // A map's read-out as the keyboard moves the mark; the map closed and
    // its window taken up again for another map, which is not where the
    // mark was.
    spy.texts.clear();
    app->OpenMap("msa");
    auto* atlantic = static_cast<ui::MarsdenMapWindow*>(app->MapWindow("msa"));
    ASSERT_NE(atlantic, nullptr);
    atlantic->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(atlantic));
    QTest::keyClick(atlantic->Surface(), Qt::Key_Right);
    ASSERT_EQ(spy.texts.size(), 1);
    const QString heard = spy.texts.front();
    atlantic->close();
    app->OpenMap("msg");
    ASSERT_NE(app->MapWindow("msg"), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.texts, QStringList({heard}));
}

}  // namespace
}  // namespace kelvas
