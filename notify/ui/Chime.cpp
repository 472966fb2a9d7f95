/*
 * Plays the new-message chime through a replaceable function if one is set, else through an
 * external player process, with the system beep as fallback.
 */
#include "notify/ui/Chime.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

namespace callnote::notify {
namespace {

std::function<void()>& Player() {
    static std::function<void()> player;
    return player;
}

void DesktopSound() {
    // Looked up once per run, so a player installed later is found only after a restart.
    static const QString player = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
    if (player.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Without a sound server the player fails; the beep then still tells the user.
    auto* process = new QProcess(qApp);
    QObject::connect(process, &QProcess::finished, process, [process](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            QApplication::beep();
        process->deleteLater();
    });
    // A process that fails to start never emits finished, so the beep and the deletion happen
    // here. Other errors are left to the handler above, which keeps a crash from beeping twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            QApplication::beep();
            process->deleteLater();
        }
    });
    process->start(player, {QStringLiteral("-i"), QStringLiteral("message-new-instant"), QStringLiteral("-d"),
                            QStringLiteral("Callnote")});
}

} // namespace

void SoundChime() {
    if (Player())
        Player()();
    else
        DesktopSound();
}

void SetChimePlayer(std::function<void()> player) {
    Player() = std::move(player);
}

} // namespace callnote::notify
