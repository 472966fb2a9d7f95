// screengrab: saves what an X display shows as a PNG, optionally only one rectangle of it.
//   screengrab OUTPUT.png [X Y WIDTH HEIGHT]
// Used by tools/screenshot.sh, which starts the program under Xvfb.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    // Rectangles are in device pixels, whatever resolution the display reports.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_FONT_DPI");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 6) {
        std::fprintf(stderr, "usage: screengrab OUTPUT.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "screengrab: no screen\n");
        return 1;
    }
    QPixmap shot = args.size() == 6
                       ? screen->grabWindow(0, args[2].toInt(), args[3].toInt(), args[4].toInt(), args[5].toInt())
                       : screen->grabWindow(0);
    if (shot.isNull() || !shot.save(args[1], "PNG")) {
        std::fprintf(stderr, "screengrab: cannot save %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
