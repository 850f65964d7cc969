// SPDX-License-Identifier: GPL-3.0-or-later
// おとなのかたへ → こえをいれる: a parent records their own voice for any word of a set,
// hears it back, records again or deletes it.
#pragma once

#include "picture_set.h"

#include <QDialog>
#include <QTemporaryDir>
#include <memory>

class QAudioInput;
class QComboBox;
class QLabel;
class QListWidget;
class QMediaCaptureSession;
class QMediaRecorder;
class QPushButton;

namespace piyo
{

class VoiceRecordingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VoiceRecordingDialog(QWidget *parent = nullptr);
    ~VoiceRecordingDialog() override;

private:
    void load_set();
    void show_word_states();
    // Every word's place in the list as large as its picture and its lines need.
    void fit_word_places();
    void update_buttons();
    void record_or_stop();
    void recording_stopped();
    void listen();
    void delete_word();
    int chosen_word() const;
    QString chosen_left_over() const;
    QString set_name() const;
    QString word_name(int record) const;
    // The recording that plays for the word of a record, or empty.
    QString recording_of(int record) const;
    // Where a new recording of the word of a record is kept.
    QString new_recording_of(int record) const;

    QComboBox *cboset = nullptr;
    QListWidget *lstkotoba = nullptr;
    QPushButton *cmdrokuon = nullptr;
    QPushButton *cmdkiku = nullptr;
    QPushButton *cmdkesu = nullptr;
    QLabel *lblstatus = nullptr;

    std::optional<PictureSet> m_set;
    QString m_folder; // where the chosen set lies, its recordings in koe/ there
    bool m_microphone = false;
    QTemporaryDir m_scratch;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    int m_recording_word = -1;
};

// Makes DialogId::VoiceRecording open this dialog (the recording module's start).
void register_voice_recording();

} // namespace piyo
