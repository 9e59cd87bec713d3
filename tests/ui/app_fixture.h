// SPDX-License-Identifier: Apache-2.0
#pragma once
// A whole program on the scripted platform, for headless workflow tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/page_window.h"
#include "ui/scripted_ui_platform.h"

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kelvas::testing {

class AppTest : public ::testing::Test {
  protected:
    AppTest() { app = std::make_unique<ui::Application>(platform); }
    ~AppTest() override {
        app.reset();
        QApplication::processEvents();
    }

    // Triggers the menu item `name` of `window` (searched in its menu bar).
    static void Choose(QWidget* window, const char* name) {
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    QLineEdit* Line(int page, int index) {
        return qobject_cast<QLineEdit*>(app->Page(page).FieldWidget(index));
    }
    QLineEdit* Line(FieldRef field) { return Line(field.page, field.index); }

    ScriptedUiPlatform platform;
    std::unique_ptr<ui::Application> app;
};

}  // namespace kelvas::testing
