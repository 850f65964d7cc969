// SPDX-License-Identifier: GPL-3.0-or-later
// おとなのかたへ → よみあげ: the two reading-aloud switches and the voice, for a grown-up.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace piyo
{

class ReadingAloudDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReadingAloudDialog(QWidget *parent = nullptr);

    void accept() override;
    void reject() override;

private:
    // Offers the voices the engine has found, or says why there are none.
    void refresh();
    QString chosen_voice() const;

    QCheckBox *chkyomiage = nullptr;
    QCheckBox *chkmoji = nullptr;
    QComboBox *cbokoe = nullptr;
    QPushButton *cmdtamesu = nullptr;
    QLabel *lblnotice = nullptr;
    QTimer *m_waiting = nullptr;
};

} // namespace piyo
