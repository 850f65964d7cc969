// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs and buttons speak Japanese once the game has loaded Qt's translations.
#include "qt_texts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace piyo;

class tst_qt_texts : public QObject
{
    Q_OBJECT
private slots:
    // Every check below depends on the translations, so a failed load stops the run and names the
    // package to install.
    void initTestCase() { QVERIFY2(install_qt_translations(), "qt6-translations-l10n is missing"); }

    void standard_buttons_data()
    {
        // The button is kept as an int in the data table and cast back to the enum where it is
        // used.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "キャンセル";
        QTest::newRow("save") << int(QDialogButtonBox::Save) << "保存";
        QTest::newRow("open") << int(QDialogButtonBox::Open) << "開く";
        QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "はい(Y)";
    }
    void standard_buttons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QDialogButtonBox box{QDialogButtonBox::StandardButton(button)};
        // The & marking a keyboard shortcut is removed before comparing, which leaves the
        // translated (Y) after はい.
        QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text().remove(u'&'), text);
    }

    // The file dialog the CSV export and the set maker open: no English label left.
    void file_dialog()
    {
        QFileDialog dialog(nullptr, QStringLiteral("CSVファイルの保存"));
        // Qt's own dialog is forced so that its labels and buttons exist as child widgets to
        // inspect.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList english;
        // Three ASCII letters in a row count as an English word; widgets hidden within the dialog
        // are skipped, since no one reads them.
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (label->isVisibleTo(&dialog) && label->text().contains(QRegularExpression("[A-Za-z]{3}")))
                english << label->text();
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->isVisibleTo(&dialog) && button->text().contains(QRegularExpression("[A-Za-z]{3}")))
                english << button->text();
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
    }
};

// The dialogs and buttons need a full application object, which this main creates.
QTEST_MAIN(tst_qt_texts)
#include "tst_qt_texts.moc"
