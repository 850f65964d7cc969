// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice_recording_dialog.h"

#include "folder_lock.h"
#include "fonts.h"
#include "grown_up_window.h"
#include "message_box.h"
#include "own_sets.h"
#include "program_folder.h"
#include "recording_store.h"
#include "screens.h"
#include "speaker.h"
#include "speech_engine.h"
#include "speech_rules.h"
#include "word_voices.h"

#include <QAudioInput>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMediaCaptureSession>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace piyo
{

namespace
{
// An item of the list is a word of the set (its record) or a recording left over.
constexpr int kRecordRole = Qt::UserRole;
// Only left-over items carry this role; for word items it reads as an empty string, which
// chosen_left_over relies on.
constexpr int kLeftOverRole = Qt::UserRole + 1; // the left-over recording's path
// The label shown and spoken for a left-over recording: its old word, or its picture number.
constexpr int kLeftOverWordRole = Qt::UserRole + 2;
// A word's place in the list at 1024 x 768: its picture above its two lines, and the least
// room kept around them.
constexpr QSize kWordPlace(120, 100);
// Scaled by grown_up_pixels like kWordPlace; fit_word_places keeps this much room beside the
// widest line and below the two lines.
constexpr int kWordGap = 4;

struct ShippedSet {
    const char *name;
    const char16_t *caption;
};
// The name is stored as the combo item's data and is what set_name returns; the caption is only
// displayed.
constexpr ShippedSet kSets[] = {{"doubutu", u"どうぶつ"},
                                {"tabemono", u"たべもの"},
                                {"sonota1", u"そのほか（１）"},
                                {"sonota2", u"そのほか（２）"}};

// The format recordings are made in: PCM in a WAV file, which the game plays back as it is.
QMediaFormat wav_format()
{
    QMediaFormat format(QMediaFormat::Wave);
    // The container alone is not enough; the codec is set as well so that isSupported and the
    // recorder both see a complete PCM WAV format.
    format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
    return format;
}

bool can_record_wav()
{
    // Without its codec set, a format counts as not encodable on every backend.
    return wav_format().isSupported(QMediaFormat::Encode);
}
} // namespace

VoiceRecordingDialog::VoiceRecordingDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VoiceRecordingDialog"));
    setWindowTitle(QStringLiteral("こえをいれる"));
    // The dialog is sized from the grown-up font and the given size at 1024 x 768, and grows with
    // larger screens.
    grow_with_screen(this, japanese_font(kPGothic, 10), {720, 560});

    cboset = new QComboBox(this);
    cboset->setObjectName(QStringLiteral("cboset"));
    // Items are added before currentIndexChanged is connected, so filling the combo does not
    // trigger load_set; the explicit call at the end of the constructor does the first load.
    for (const ShippedSet &set : kSets)
        cboset->addItem(QString::fromUtf16(set.caption), QString::fromLatin1(set.name));
    // Then the sets the grown-ups made, whose pictures a child may know only by this voice.
    for (const OwnSet &set : list_own_sets(program_folder()))
        cboset->addItem(QStringLiteral("じぶんのもんだい：") + set.name, set.name);
    lstkotoba = new QListWidget(this);
    lstkotoba->setObjectName(QStringLiteral("lstkotoba"));
    lstkotoba->setViewMode(QListView::IconMode);
    lstkotoba->setIconSize(grown_up_pixels(QSize(64, 64)));
    // A starting size only; fit_word_places enlarges it once the labels are known.
    lstkotoba->setGridSize(grown_up_pixels(kWordPlace));
    lstkotoba->setResizeMode(QListView::Adjust);
    lstkotoba->setMovement(QListView::Static);
    cmdrokuon = new QPushButton(QStringLiteral("録音する"), this);
    cmdrokuon->setObjectName(QStringLiteral("cmdrokuon"));
    cmdkiku = new QPushButton(QStringLiteral("聞く"), this);
    cmdkiku->setObjectName(QStringLiteral("cmdkiku"));
    cmdkesu = new QPushButton(QStringLiteral("録音を消す"), this);
    cmdkesu->setObjectName(QStringLiteral("cmdkesu"));
    auto *close = new QPushButton(QStringLiteral("とじる"), this);
    lblstatus = new QLabel(this);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    lblstatus->setWordWrap(true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("問題："), this));
    top->addWidget(cboset, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdrokuon);
    buttons->addWidget(cmdkiku);
    buttons->addWidget(cmdkesu);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto *how = new QLabel(
        QStringLiteral("ことばを選んで「録音する」を押し、その名前を言ってから「録音をとめる」を"
                       "押してください。録音した声は、ゲームの読み上げの代わりに流れます。"),
        this);
    how->setWordWrap(true);
    layout->addWidget(how);
    layout->addWidget(lstkotoba, 1);
    layout->addWidget(lblstatus);
    layout->addLayout(buttons);

    // Recording needs both a microphone and a WAV encoder. Listening and deleting stay possible
    // without either, so the dialog still opens and only the record button stays disabled.
    m_microphone = microphone_present() && can_record_wav();
    // The missing microphone is reported first; the WAV message appears only when a microphone is
    // present.
    if (!microphone_present())
        lblstatus->setText(QStringLiteral("マイクが見つからないため、録音できません。マイクを"
                                          "つないでから、この画面を開きなおしてください。"
                                          "録音ずみの声を聞いたり消したりはできます。"));
    else if (!can_record_wav())
        lblstatus->setText(QStringLiteral("このパソコンでは WAV 形式で録音できないため、"
                                          "録音できません。") +
                           recording_install_hint());

    connect(cboset, &QComboBox::currentIndexChanged, this, &VoiceRecordingDialog::load_set);
    connect(lstkotoba, &QListWidget::currentRowChanged, this,
            &VoiceRecordingDialog::update_buttons);
    connect(cmdrokuon, &QPushButton::clicked, this, &VoiceRecordingDialog::record_or_stop);
    connect(cmdkiku, &QPushButton::clicked, this, &VoiceRecordingDialog::listen);
    connect(cmdkesu, &QPushButton::clicked, this, &VoiceRecordingDialog::delete_word);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The first load runs after every connection is made, so its setCurrentRow reaches
    // update_buttons.
    load_set();
}

VoiceRecordingDialog::~VoiceRecordingDialog()
{
    // Stops a recording still in progress before the capture objects owned by the dialog are
    // destroyed.
    if (m_recorder)
        m_recorder->stop();
}

QString VoiceRecordingDialog::set_name() const
{
    return cboset->currentData().toString();
}

int VoiceRecordingDialog::chosen_word() const
{
    const QListWidgetItem *item = lstkotoba->currentItem();
    // A left-over item stores -1 in kRecordRole, so both "no word item chosen" and "no set loaded"
    // read as -1.
    return m_set && item ? item->data(kRecordRole).toInt() : -1;
}

QString VoiceRecordingDialog::chosen_left_over() const
{
    const QListWidgetItem *item = lstkotoba->currentItem();
    return m_set && item ? item->data(kLeftOverRole).toString() : QString();
}

QString VoiceRecordingDialog::word_name(int record) const
{
    // Records run down the columns: record k is in column k / kSetRows and row k % kSetRows, so
    // record kSetRows + 2 is column 1, row 2. The record must lie between 0 and kSetWords-1.
    return m_set ? m_set->words.hiragana_words[record / kSetRows][record % kSetRows] : QString();
}

QString VoiceRecordingDialog::recording_of(int record) const
{
    // The recording found for this set and word in the set's folder, which may differ from
    // new_recording_of; empty when the word has none.
    return word_recording(m_folder, set_name(), record, word_name(record));
}

QString VoiceRecordingDialog::new_recording_of(int record) const
{
    // Where a new recording goes; an empty path means this word cannot be recorded, and the record
    // button stays disabled.
    return recording_path(m_folder, set_name(), word_name(record));
}

void VoiceRecordingDialog::load_set()
{
    lstkotoba->clear();
    // A set that cannot be found loads as an empty PictureSetLoad, whose missing set leads to the
    // error below.
    const std::optional<SetPlace> place = find_set(program_folder(), set_name());
    PictureSetLoad load = place ? load_picture_set(place->folder, place->files) : PictureSetLoad{};
    // Cleared when no set is found, so recording paths never point at the folder of the previously
    // chosen set.
    m_folder = place ? place->folder : QString();
    m_set = std::move(load.set);
    // With no set, the list stays empty and update_buttons disables the record, listen and delete
    // buttons, because chosen_word and chosen_left_over return nothing.
    if (!m_set) {
        lblstatus->setText(QStringLiteral("この問題の絵と言葉を読み込めませんでした。") +
                           load.error);
        update_buttons();
        return;
    }
    for (int k = 0; k < kSetWords; ++k) {
        // A cell without a picture has no word to say.
        if (word_name(k).isEmpty())
            continue;
        // The picture is cut from the same cell that word_name reads: record kSetRows + 2 is cut
        // at x = kCellSize, y = 2 × kCellSize.
        const QImage picture = m_set->sheet.copy((k / kSetRows) * kCellSize,
                                                 (k % kSetRows) * kCellSize, kCellSize,
                                                 kCellSize);
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString());
        item->setData(kRecordRole, k);
        lstkotoba->addItem(item);
    }
    // Recordings of words no longer in the set: never played, kept until a parent deletes
    // them (the word may come back). A blank square stands where their picture was.
    QPixmap blank(kCellSize, kCellSize);
    blank.fill(QColor(235, 235, 235));
    for (const LeftOverRecording &left :
         left_over_recordings(m_folder, set_name(), hiragana_by_record(m_set->words))) {
        auto *item = new QListWidgetItem(QIcon(blank), QString());
        item->setData(kRecordRole, -1);
        item->setData(kLeftOverRole, left.path);
        item->setData(kLeftOverWordRole,
                      left.word.isEmpty() ? QStringLiteral("%1ばんめの絵").arg(left.record + 1)
                                          : left.word);
        lstkotoba->addItem(item);
    }
    show_word_states();
    // Selecting the first row fires currentRowChanged, which updates the buttons for it.
    lstkotoba->setCurrentRow(0);
}

void VoiceRecordingDialog::show_word_states()
{
    for (int i = 0; i < lstkotoba->count(); ++i) {
        QListWidgetItem *item = lstkotoba->item(i);
        const int k = item->data(kRecordRole).toInt();
        // Left-over items keep the same label; only word items can gain or lose their recorded
        // mark.
        if (k < 0) {
            item->setText(item->data(kLeftOverWordRole).toString() +
                          QStringLiteral("\n（のこった録音）"));
            continue;
        }
        const bool recorded = !recording_of(k).isEmpty();
        // Every word item gets exactly two lines, the second one empty when there is no recording,
        // so all items keep the height that fit_word_places allows for.
        item->setText(word_name(k) + (recorded ? QStringLiteral("\n● 録音あり")
                                               : QStringLiteral("\n")));
    }
    fit_word_places();
    update_buttons();
}

void VoiceRecordingDialog::fit_word_places()
{
    // A place too small for its lines would cut a word to "…", and the parent could not
    // tell which word they record. A long word of a grown-ups' set widens every place.
    const QFontMetrics metrics(lstkotoba->font());
    // Measures each line of every item's text with the list's font, because a single long line
    // decides the width of every place.
    int widest = 0;
    for (int i = 0; i < lstkotoba->count(); ++i) {
        for (const QString &line : lstkotoba->item(i)->text().split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int gap = grown_up_pixels(kWordGap);
    // expandedTo keeps the larger value in each direction. With a scaled base width of 120, widest
    // 150 and gap 4, the width becomes 158. The height is the icon, two lines and one gap.
    const QSize place = grown_up_pixels(kWordPlace)
                            .expandedTo({widest + 2 * gap, lstkotoba->iconSize().height() +
                                                               2 * metrics.lineSpacing() + gap});
    // The grid is set only when its size changes, so the list is not laid out again on every
    // refresh.
    if (place != lstkotoba->gridSize())
        lstkotoba->setGridSize(place);
}

void VoiceRecordingDialog::update_buttons()
{
    const int k = chosen_word();
    const QString left_over = chosen_left_over();
    // Recording counts only while the recorder is in RecordingState; a recorder that has stopped
    // counts as idle.
    const bool recording = m_recorder && m_recorder->recorderState() == QMediaRecorder::RecordingState;
    const bool recorded = k >= 0 && !recording_of(k).isEmpty();
    cmdrokuon->setText(recording ? QStringLiteral("録音をとめる") : QStringLiteral("録音する"));
    // While recording, the button stays enabled so it can stop the recording; otherwise it needs a
    // microphone and a word that has a place for a new recording.
    cmdrokuon->setEnabled(m_microphone &&
                          (recording || (k >= 0 && !new_recording_of(k).isEmpty())));
    cmdkiku->setEnabled(!recording && (recorded || !left_over.isEmpty()));
    cmdkesu->setEnabled(!recording && (recorded || !left_over.isEmpty()));
    // The list and the set cannot change while recording; the result is stored for
    // m_recording_word in any case.
    lstkotoba->setEnabled(!recording);
    cboset->setEnabled(!recording);
}

void VoiceRecordingDialog::record_or_stop()
{
    // A second press only asks the recorder to stop; saving happens when StoppedState arrives
    // through recorderStateChanged.
    if (m_recorder && m_recorder->recorderState() == QMediaRecorder::RecordingState) {
        m_recorder->stop();
        return;
    }
    const int k = chosen_word();
    // An invalid m_scratch means there is no temporary folder to record into.
    if (k < 0 || new_recording_of(k).isEmpty() || !m_microphone || !m_scratch.isValid())
        return;
    // The word is fixed when recording starts, so recording_stopped saves to this word whatever
    // the list shows by then.
    m_recording_word = k;
    // Each recording gets a new session, input and recorder; reassigning the unique_ptrs destroys
    // those of the previous recording.
    m_session = std::make_unique<QMediaCaptureSession>();
    m_input = std::make_unique<QAudioInput>();
    m_recorder = std::make_unique<QMediaRecorder>();
    m_session->setAudioInput(m_input.get());
    m_session->setRecorder(m_recorder.get());
    m_recorder->setMediaFormat(wav_format());
    m_recorder->setQuality(QMediaRecorder::HighQuality);
    const QString scratch = m_scratch.filePath(QStringLiteral("koe.wav"));
    // The old file is removed so that an earlier take left in the scratch file is never kept as
    // this one.
    QFile::remove(scratch);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(scratch));
    connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, this,
            [this](QMediaRecorder::RecorderState state) {
                // StoppedState is where the take is judged and kept; every state change also
                // updates the buttons.
                if (state == QMediaRecorder::StoppedState)
                    recording_stopped();
                update_buttons();
            });
    connect(m_recorder.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString &) {
                // Only the status is set here; whatever was written is still passed to
                // keep_recording when the recorder stops, and keep_recording turns down anything
                // that is not a sound.
                lblstatus->setText(QStringLiteral("録音できませんでした。マイクのつなぎ方を"
                                                  "確かめて、もういちど録音してください。"));
            });
    m_recorder->record();
    lblstatus->setText(QStringLiteral("録音中です。「%1」と言ってから「録音をとめる」を"
                                      "押してください。")
                           .arg(word_name(k)));
    update_buttons();
}

void VoiceRecordingDialog::recording_stopped()
{
    const int k = m_recording_word;
    // The word is cleared before anything else, so a later StoppedState without a new recording
    // returns early.
    m_recording_word = -1;
    if (k < 0)
        return;
    const QString recorded = m_recorder->actualLocation().toLocalFile();
    // Read before saving, because after the save recording_of may already find the new file.
    const QString before = recording_of(k);
    switch (keep_recording(recorded, new_recording_of(k))) {
    case RecordingChange::Done:
        // One kept in the word's cell from before is this word's old recording.
        if (!before.isEmpty() && before != new_recording_of(k))
            delete_recording(before);
        lblstatus->setText(QStringLiteral("「%1」の声を入れました。").arg(word_name(k)));
        // Plays the new recording straight away so that the parent can hear it.
        speaker().speak({word_name(k), recording_of(k), 0});
        break;
    case RecordingChange::NotASound:
        lblstatus->setText(QStringLiteral("録音がうまくできませんでした。もういちど録音して"
                                          "ください。前の録音はそのまま残っています。"));
        break;
    case RecordingChange::Blocked:
        show_message(this, QStringLiteral("こえをいれる"),
                     lock_blocked_message(QFileInfo(recording_of(k)).dir().filePath(
                         kRecordingsLockFile)));
        // After the blocked message, the parent also gets the status text used for Busy and
        // WriteFailed.
        [[fallthrough]];
    case RecordingChange::Busy:
    case RecordingChange::WriteFailed:
        lblstatus->setText(QStringLiteral("録音をフォルダに保存できませんでした。少し待って"
                                          "から、もういちど録音してください。"
                                          "前の録音はそのまま残っています。"));
        break;
    }
    show_word_states();
}

void VoiceRecordingDialog::listen()
{
    const int k = chosen_word();
    if (k >= 0)
        speaker().speak({word_name(k), recording_of(k), 0});
    else if (const QString left_over = chosen_left_over(); !left_over.isEmpty())
        speaker().speak({lstkotoba->currentItem()->data(kLeftOverWordRole).toString(), left_over, 0});
}

void VoiceRecordingDialog::delete_word()
{
    const int k = chosen_word();
    // The target is the word's current recording or the left-over file; with neither, there is
    // nothing to delete.
    const QString target = k >= 0 ? recording_of(k) : chosen_left_over();
    if (target.isEmpty())
        return;
    const QString word = k >= 0 ? word_name(k)
                                : lstkotoba->currentItem()->data(kLeftOverWordRole).toString();
    // Nothing is deleted unless the parent answers Yes.
    if (show_message(this, QStringLiteral("こえをいれる"),
                     {QStringLiteral("「%1」の録音を消しますか。").arg(word)},
                     MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    const RecordingChange deleted = delete_recording(target);
    if (deleted == RecordingChange::Blocked)
        show_message(this, QStringLiteral("こえをいれる"),
                     lock_blocked_message(QFileInfo(target).dir().filePath(kRecordingsLockFile)));
    if (deleted != RecordingChange::Done)
        lblstatus->setText(QStringLiteral("録音を消せませんでした。少し待ってから、"
                                          "もういちど押してください。"));
    else
        lblstatus->setText(QStringLiteral("「%1」の録音を消しました。").arg(word));
    // A left-over recording, once deleted, leaves the list.
    if (k < 0 && !QFile::exists(target))
        delete lstkotoba->takeItem(lstkotoba->currentRow());
    show_word_states();
}

void register_voice_recording()
{
    // The dialog runs modally, lives on the stack and is destroyed once exec returns.
    set_dialog_opener(DialogId::VoiceRecording, [](QWidget *parent) {
        VoiceRecordingDialog dialog(parent);
        dialog.exec();
    });
}

} // namespace piyo
