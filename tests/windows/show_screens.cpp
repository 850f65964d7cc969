// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one grown-ups' screen of the Windows game in a real window, for a look at it under
// Wine on a desktop (scripts/windows/screenshots.sh): the progress screen over a few weeks of
// one learner's quizzes, or the reading-aloud dialog with the engine this computer has.
//   show_screens progress|reading
#include "frmsinchoku.h"
#include "history_access.h"
#include "history_store.h"
#include "picture_set.h"
#include "reading_aloud_dialog.h"
#include "shared_state.h"
#include "speech_engine.h"
#include "test_support.h"
#include "tts_speaker.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>

using namespace piyo;

namespace
{
QuizRow quiz(const QString &learner, const QDateTime &started, const QString &mode, int score)
{
    QuizRow q;
    q.learner = learner;
    q.started = started;
    q.ended = started.addSecs(90);
    q.set_name = QStringLiteral("doubutu");
    q.kana_mode = mode;
    q.score = score;
    return q;
}

AnswerRow answer(const QString &learner, const WordTable &words, int c, int r, bool right,
                 const QDateTime &at)
{
    AnswerRow a;
    a.learner = learner;
    a.at = at;
    a.set_name = QStringLiteral("doubutu");
    a.column = c;
    a.row = r;
    a.hiragana = words.hiragana_words[c][r];
    a.katakana = words.katakana_words[c][r];
    a.board = QStringLiteral("ひらがな");
    a.spelled = right ? a.hiragana : a.hiragana.mid(1);
    a.right = right;
    a.seconds = 4.25;
    return a;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString what = app.arguments().value(1);
    testing::Sandbox sandbox;
    if (what == QLatin1String("progress")) {
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, sandbox.path(name));
        const PictureSetLoad load = load_picture_set(sandbox.folder(), {"doubutu.bmp", "doubutu.txt"});
        HistoryStore *store = history_store();
        if (!load.set || !store)
            return 1;
        const QString taro = QStringLiteral("たろう");
        const QDateTime now = QDateTime::currentDateTime();
        // Three weeks of quizzes, the scores rising, hiragana most days and katakana some.
        for (int day = 20; day >= 0; --day) {
            const QDateTime at = now.addDays(-day).addSecs(-3600);
            store->add_quiz(quiz(taro, at, kHiraganaMode, std::min(100, 30 + (20 - day) * 3 + day % 3 * 5)));
            if (day % 3 == 0)
                store->add_quiz(quiz(taro, at.addSecs(600), kKatakanaMode, 20 + (20 - day) * 2));
            for (int c = 0; c < 8; ++c)
                store->add_answer(answer(taro, load.set->words, c, day % 6, (c + day) % 4 != 0,
                                         at.addSecs(c * 10)));
        }
        frmsinchoku screen(taro);
        screen.show();
        const int status = app.exec();
        close_history();
        return status;
    }
    if (what == QLatin1String("reading")) {
        TtsSpeaker speaker(speech_engine_name(), QString());
        QSignalSpy answered(&speaker, &TtsSpeaker::engine_answered);
        answered.wait(30000);
        test_doubles().speaker = &speaker;
        ReadingAloudDialog dialog;
        dialog.show();
        const int status = app.exec();
        test_doubles().speaker = nullptr;
        return status;
    }
    return 2;
}
