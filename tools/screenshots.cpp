// SPDX-License-Identifier: Apache-2.0
// Takes the README's screenshots: every window of the program with an
// example form loaded, as PNG files, and with a track the North Sea map
// drawing it. tools/screenshots.sh runs it on a private X server with a
// window manager, as the windows are sized for their frames.
// An argument --font-size=PT gives the desktop's default font that size
// first, as a user's font settings do; QT_SCALE_FACTOR scales as ever.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/form_commands.h"
#include "pages/page_layout.h"
#include "track/track_form.h"
#include "track/track_reader.h"
#include "ui/application.h"
#include "ui/converter_window.h"
#include "ui/main_window.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/page_window.h"
#include "ui/qt_platform.h"

namespace {

void RunEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// A window manager frames a window some time after it is shown, and the
// window then takes the size meant for it inside that frame: a grab before
// that shows a size no user sees.
void Settle(QWidget* window) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 &&
           !(window->windowHandle() && window->windowHandle()->isExposed())) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    RunEventsFor(500);
}

bool Save(QWidget* window, const QString& dir, const QString& name) {
    Settle(window);
    QString path = QDir(dir).filePath(name);
    bool ok = window->grab().save(path);
    std::cout << (ok ? "wrote " : "could not write ") << path.toStdString() << "\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    // A caret that blinks is in one run's shot and not in the next.
    QApplication::setCursorFlashTime(0);
    const std::string fontSizeOption = "--font-size=";
    std::vector<std::string> args(argv + 1, argv + argc);
    for (auto it = args.begin(); it != args.end();) {
        if (!it->starts_with(fontSizeOption)) {
            ++it;
            continue;
        }
        QFont font = QApplication::font();
        font.setPointSizeF(std::stod(it->substr(fontSizeOption.size())));
        QApplication::setFont(font);
        it = args.erase(it);
    }
    if (args.size() != 2 && args.size() != 3) {
        std::cerr << "usage: kelvas-screenshots OUTDIR FORMFILE [TRACKFILE] [--font-size=PT]\n";
        return 2;
    }
    const QString out = QDir(QString::fromStdString(args[0])).absolutePath();
    QDir().mkpath(out);
    const std::string form = args[1];
    // Absolute: the converter's shot changes the working directory.
    const std::string trackFile =
        args.size() == 3 ? std::filesystem::absolute(args[2]).string() : "";
    kelvas::ui::QtPlatform platform;
    kelvas::ui::Application app(platform);
    app.Main().show();
    bool ok = Save(&app.Main(), out, "main_window.png");

    if (kelvas::LoadFormFile(form, app.Form(), platform).Failed()) {
        std::cerr << "cannot read " << form << "\n";
        return 1;
    }
    app.Form().SetChanged(0);
    const char* pages[] = {"", "general_page.png", "location_page.png", "observations_page.png",
                           "time_series_page.png"};
    for (int page = 1; page <= 4; ++page) {
        app.ShowPage(page);
        ok = Save(&app.Page(page), out, pages[page]) && ok;
        app.Page(page).hide();
    }
    kelvas::ui::PageWindow& general = app.Page(1);
    general.show();
    general.ShowHelp(kelvas::GeneralPageLayout().labels[1].helpText);
    ok = Save(&general, out, "general_page_help.png") && ok;
    general.hide();

    for (auto [key, name] : {std::pair{"msa", "map_north_atlantic.png"},
                             {"msg", "map_north_sea.png"},
                             {"msf", "map_south_pacific.png"},
                             {"msh", "map_baltic.png"}}) {
        app.OpenMap(key);
        auto* map = static_cast<kelvas::ui::MarsdenMapWindow*>(app.MapWindow(key));
        QPointF pixel = map->Surface()->ToPixel({2.5, 2.5});
        QMouseEvent move(QEvent::MouseMove, pixel, map->Surface()->mapToGlobal(pixel), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(map->Surface(), &move);
        ok = Save(map, out, name) && ok;
        map->hide();
    }

    app.ShowParameterPicker(3);
    ok = Save(app.ParameterPicker(), out, "parameter_codes.png") && ok;
    app.ParameterPicker()->hide();

    std::filesystem::current_path(std::filesystem::path(form).parent_path().empty()
                                      ? std::filesystem::current_path()
                                      : std::filesystem::absolute(form).parent_path());
    app.ShowConverter();
    ok = Save(app.Converter(), out, "converter.png") && ok;

    app.Main().ShowHowTo();
    ok = Save(&app.Main(), out, "guidance.png") && ok;

    // The track written into the form as Utility > Import track writes it.
    if (!trackFile.empty()) {
        kelvas::track::TrackRead read = kelvas::track::ReadTrackFile(trackFile);
        if (!read.track) {
            std::cerr << "cannot read the track " << trackFile << "\n";
            return 1;
        }
        kelvas::track::WriteTrackIntoForm(*read.track, app.Form());
        app.Context().shared.SetImportedTrack(
            std::make_shared<const kelvas::track::Track>(std::move(*read.track)));
        app.TrackChanged();
        app.OpenMap("msg");
        ok = Save(app.MapWindow("msg"), out, "map_north_sea_track.png") && ok;
    }
    return ok ? 0 : 1;
}
