// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_effects.h"

#include "regular_file.h"
#include "sound.h"
#include "speech_engine.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>

namespace piyo
{

namespace
{
// The chime and the buzz are a second or two; a sound file past this is not one of them.
constexpr qint64 kMaxSoundBytes = 16 * 1024 * 1024;

class QtSoundPlayer final : public SoundPlayer
{
public:
    void play(const QString &fileName) override
    {
        const QFileInfo info(QDir::current(), fileName);
        // What the effect would open itself: never a pipe or a device.
        QFile check(info.absoluteFilePath());
        if (open_regular_file(check, kMaxSoundBytes) != RegularFile::Ok)
            return;
        // Effects stay loaded, so the second answer sounds without delay.
        const QString path = info.absoluteFilePath();
        auto &effect = m_effects[path];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
        }
        for (auto &[other, e] : m_effects)
            e->stop();
        effect->play();
    }

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};
} // namespace

void register_sound_effects()
{
    // Never destroyed: it must outlive every screen, and the program may end at any moment.
    static auto *player = new QtSoundPlayer;
    set_system_sound_player(player);
    set_sound_output_check([] { return !QMediaDevices::audioOutputs().isEmpty(); });
}

} // namespace piyo
