// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading_aloud_dialog.h"

#include "fonts.h"
#include "grown_up_window.h"
#include "message_box.h"
#include "reading_aloud_missing.h"
#include "speaker.h"
#include "speech_engine.h"
#include "speech_rules.h"
#include "speech_switches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace piyo
{

ReadingAloudDialog::ReadingAloudDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReadingAloudDialog"));
    setWindowTitle(QStringLiteral("よみあげ"));
    // Sized by what its grown text asks for.
    grow_with_screen(this, japanese_font(kPGothic, 10));
    // The boxes start from the switches in force; nothing is stored or changed until accept.
    const SpeechSwitches &now = speech_switches();

    chkyomiage = new QCheckBox(
        QStringLiteral("ことばを読み上げる（答えたあとの名前、点数、ヒント）"), this);
    chkyomiage->setObjectName(QStringLiteral("chkyomiage"));
    chkyomiage->setChecked(now.reading);
    chkmoji = new QCheckBox(QStringLiteral("おした文字もひとつずつ読み上げる"), this);
    chkmoji->setObjectName(QStringLiteral("chkmoji"));
    chkmoji->setChecked(now.kana_taps);
    cbokoe = new QComboBox(this);
    cbokoe->setObjectName(QStringLiteral("cbokoe"));
    cmdtamesu = new QPushButton(QStringLiteral("ためしに聞く"), this);
    cmdtamesu->setObjectName(QStringLiteral("cmdtamesu"));
    lblnotice = new QLabel(this);
    lblnotice->setObjectName(QStringLiteral("lblnotice"));
    lblnotice->setWordWrap(true);

    auto *voiceRow = new QHBoxLayout;
    voiceRow->addWidget(cbokoe, 1);
    voiceRow->addWidget(cmdtamesu);
    auto *form = new QFormLayout;
    form->addRow(chkyomiage);
    form->addRow(chkmoji);
    form->addRow(QStringLiteral("声："), voiceRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    for (QAbstractButton *button : buttons->buttons())
        button->setIconSize(grown_up_pixels(button->iconSize()));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblnotice);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chkyomiage, &QCheckBox::toggled, this, &ReadingAloudDialog::refresh);
    // The tried voice goes to the speaker at once; reject puts the stored voice back, and accept
    // keeps the chosen one.
    connect(cmdtamesu, &QPushButton::clicked, this, [this] {
        speaker().set_voice(chosen_voice());
        speaker().speak({QStringLiteral("きゅうきゅうしゃ"), {}, 0});
    });
    // The engine may still be starting; the voices appear once it has answered.
    m_waiting = new QTimer(this);
    // Twice a second refresh asks again; refresh itself starts and stops this timer, so it runs
    // only while engine_known() is false.
    m_waiting->setInterval(500);
    connect(m_waiting, &QTimer::timeout, this, &ReadingAloudDialog::refresh);
    refresh();
}

void ReadingAloudDialog::refresh()
{
    // With the deferred speaker installed at start-up, this first question is what starts the
    // engine.
    const QStringList voices = speaker().japanese_voices();
    const bool known = speaker().engine_known();
    // Rebuilt only when the count changes, so a poll that finds the same voices keeps the parent's
    // selection: 0 voices while starting, then 3 once known, fills the list once.
    if (cbokoe->count() != voices.size()) {
        cbokoe->clear();
        for (const QString &voice : voices)
            cbokoe->addItem(voice_caption(voice), voice);
        const QString current = choose_voice(voices, speech_switches().voice);
        // indexOf gives -1 when the chosen voice is not listed; max turns that into the first
        // entry.
        cbokoe->setCurrentIndex(std::max(0, static_cast<int>(voices.indexOf(current))));
    }
    const bool usable = !voices.isEmpty();
    // Trouble is asked only once the engine is known; a missing sound device replaces only a None
    // answer, not a voice problem.
    SpeechTrouble trouble = known ? speaker().trouble() : SpeechTrouble::None;
    if (trouble == SpeechTrouble::None && !sound_output_present())
        trouble = SpeechTrouble::NoSoundDevice;
    // A build that reads nothing aloud says so rather than what to install.
    const QString missing = reading_aloud_missing();
    // Waiting comes first; then, with no voices, a build without text-to-speech says so; otherwise
    // the trouble hint, which is empty when all is well.
    const QString why = !known ? QStringLiteral("声を用意しています。しばらくお待ちください。")
                        : !usable && !missing.isEmpty() ? missing
                                                        : speech_trouble_hint(trouble);
    for (QWidget *w : {static_cast<QWidget *>(chkyomiage), static_cast<QWidget *>(chkmoji),
                       static_cast<QWidget *>(cbokoe), static_cast<QWidget *>(cmdtamesu)}) {
        w->setEnabled(usable);
        w->setToolTip(usable ? QString() : why);
    }
    // The second switch needs the first; toggling chkyomiage reruns refresh to update this.
    chkmoji->setEnabled(usable && chkyomiage->isChecked());
    // Without a sound device the switches can still be set; the notice says why nothing is
    // heard.
    lblnotice->setText(why);
    lblnotice->setVisible(!why.isEmpty());
    // Once the engine is known the polling ends; while unknown it is started only if not already
    // running.
    if (known)
        m_waiting->stop();
    else if (!m_waiting->isActive())
        m_waiting->start();
}

QString ReadingAloudDialog::chosen_voice() const
{
    // The item data holds the engine's voice name, not the caption shown in the list.
    return cbokoe->currentData().toString();
}

void ReadingAloudDialog::accept()
{
    // Without a voice the switches cannot be changed: what is stored stays as it is.
    if (!speaker().japanese_voices().isEmpty()) {
        const SpeechSwitches chosen{chkyomiage->isChecked(), chkmoji->isChecked(),
                                    chosen_voice()};
        // A failed store still applies the choice for this run, as the message tells the parent.
        if (!store_speech_switches(chosen)) {
            show_message(this, QStringLiteral("よみあげ"),
                         {QStringLiteral("設定を保存できませんでした。"),
                          QStringLiteral("今回だけこの設定で読み上げます。")});
        }
        speech_switches() = chosen;
        speaker().set_voice(chosen.voice);
    }
    QDialog::accept();
}

void ReadingAloudDialog::reject()
{
    // A voice only tried out is not kept.
    speaker().set_voice(speech_switches().voice);
    QDialog::reject();
}

} // namespace piyo
