#pragma once
// A fixture for the token editor, the token browser and the money editor:
// the model's fixture (edition "8", empty tables, a bound drawing state),
// six tokens and four notes with their colours, the three dialogs made anew
// for every test, and helpers that play the user's part with Qt events.

#include "../model/ModelTestSupport.h"

#include "editors/frmEditMoney.h"
#include "editors/frmEditToken.h"
#include "editors/frmShowTokens.h"
#include "model/C_Money.h"
#include "model/C_Token.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace editortest {

class TokenMoneyTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ResetForms();
        for (int16_t i = 0; i < 6; ++i) {
            C_Token& t = basPosit::Tokens(i);
            t.Init(i);
            t.BackColor = kTokenColors[i];
            t.SetText(QStringLiteral("Token %1").arg(i + 1));
        }
        for (int16_t i = 0; i < 4; ++i) {
            C_Money& m = basPosit::MoneyNotes(i);
            m.Index = i;
            m.BackColor = 0xC0FFC0;
            m.FaceImage().Init(QString(), QStringLiteral("Money"), i);
            m.LetText(0, QStringLiteral("Town Bank"));
            m.LetText(1, QStringLiteral("Town Bank"));
        }
    }
    void TearDown() override
    {
        ResetForms();
        ModelTest::TearDown();
    }

    static void ResetForms()
    {
        frmShowTokens::ResetForTest();
        frmEditToken::ResetForTest();
        frmEditMoney::ResetForTest();
    }

    // A picture file of the games folder: a colour picture w x h pixels.
    QString Picture(const QString& name, int w = 60, int h = 60, Qt::GlobalColor colour = Qt::red) const
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = GamesFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // Queues the user's part on the next modal dialog of type Form: the
    // dialog is shown, then act plays on it (and closes it).
    template <class Form, class Act> void OnDialog(Act act)
    {
        modals.Queue([act](QDialog& d) {
            auto* form = dynamic_cast<Form*>(&d);
            ASSERT_NE(form, nullptr) << "another dialog opened: " << d.windowTitle().toStdString();
            form->show();
            QTest::qWait(0);
            act(*form);
            form->hide();
        });
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void Type(QPlainTextEdit* box, const QString& text) { QTest::keyClicks(box, text); }

    // The prompts of the message boxes shown so far, and forgets them.
    std::vector<QString> TakeBoxTitles()
    {
        std::vector<QString> titles;
        for (const testsupport::ShownBox& b : boxes.shown)
            titles.push_back(b.title);
        boxes.shown.clear();
        return titles;
    }

    static constexpr int32_t kTokenColors[6] = {0x4040FF, 0x40FF40, 0xFF4040, 0x40FFFF, 0xFF40FF, 0xFFFF40};
};

} // namespace editortest
