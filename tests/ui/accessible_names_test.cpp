// SPDX-License-Identifier: Apache-2.0
// What a screen reader is told of the windows: every field, list and box has
// a name, and each page caption labels its field.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "location/map_table.h"
#include "ui/app_fixture.h"
#include "ui/page_widgets.h"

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

}  // namespace
}  // namespace kelvas
