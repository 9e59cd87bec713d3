// SPDX-License-Identifier: Apache-2.0
#pragma once
// The window program's application object, with the last guard of all: an
// exception that got past the guards at our slots (command_guard.h), from
// a paint or any other event, is told as a command's failure is, and the
// event loop goes on, so that the user can still save his form.

#include <QApplication>

namespace kelvas {
class Platform;
}  // namespace kelvas

namespace kelvas::ui {

class GuardedApplication : public QApplication {
    Q_OBJECT
  public:
    GuardedApplication(int& argc, char** argv);

    // Where the failure is told; before it is set, it is only swallowed.
    void SetPlatform(Platform* platform) { platform_ = platform; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    Platform* platform_ = nullptr;
};

}  // namespace kelvas::ui
