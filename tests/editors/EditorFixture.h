#pragma once
// A fixture for the space and corner editors: the scripted services and
// temporary folders of VelmoraTest, filled model elements, a scripted image
// browser and position dialog, and helpers that play the user's part on the
// shown dialog with real Qt mouse and key events.

#include "TestEnv.h"

#include "editors/ElementTextEditor.h"
#include "editors/frmEditCorner.h"
#include "editors/frmEditSpace.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/Gdi.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace editortest {

class EditorTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        GamesFolder();
        basErrLog::ErrInit(0, 60000);
        basPosit::ResetModelTablesForTest();
        frmEditSpace::ResetForTest();
        frmEditCorner::ResetForTest();
        // The elements' texts are fitted on a screen-like context.
        m_measure = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
        m_hdc = platform::gdi::CreateImageDC(m_measure.get());
        basDraw::Draw_SetHdc(m_hdc);
        for (int16_t i = 0; i <= 27; ++i)
            FillSpace(i, QStringLiteral("Space %1").arg(i));
        FillSpace(12, QStringLiteral("Main") + vb::vbCrLf + QStringLiteral("Street"));
        for (int16_t i = 0; i <= 3; ++i) {
            C_Corner& c = basPosit::Corners(i);
            c.Index = i;
            c.Font().Load(QStringLiteral("Arial"), false, true, 20);
            c.Image().Init(QString(), QStringLiteral("Corner"), i);
            c.SetText(0, QStringLiteral("GO"));
            c.SetText(1, QStringLiteral("Collect") + vb::vbCrLf + QStringLiteral("$200"));
        }
    }

    void TearDown() override
    {
        frmEditSpace::ResetForTest();
        frmEditCorner::ResetForTest();
        basDraw::ResetForTest();
        platform::gdi::DeleteDC(m_hdc);
        basPosit::ResetModelTablesForTest();
        platform::LetScreenMousePointer(platform::vbDefault);
        VelmoraTest::TearDown();
    }

    // Binds the drawing state to the screen-like context of the fixture.
    void BindScreen() const { basDraw::Draw_SetHdc(m_hdc); }

    static void FillSpace(int16_t i, const QString& sText)
    {
        C_Space& s = basPosit::Spaces(i);
        s.Index = i;
        s.Cost = QStringLiteral("$220");
        s.CostColor = 0;
        s.SpaceColor = 0x0000FF;
        s.Font().Load(QStringLiteral("Arial"), false, false, 12);
        s.Image().Init(QString(), QStringLiteral("Space"), i);
        s.SetText(sText);
    }

    // A small picture file in the games folder.
    QString Picture(const QString& name, QColor color = Qt::blue) const
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(color);
        const QString path = GamesFolder() + QLatin1Char('/') + name;
        img.save(path, "BMP");
        return path;
    }

    // The editors open the scripted browser and position dialog.
    template <class Form> Form& Scripted(Form& form)
    {
        form.ImageDialogs.Browse = [this](const QString& sPath, bool bAllowWMF) {
            browseCalls.push_back({sPath, bAllowWMF});
            if (browseAnswers.empty()) {
                ADD_FAILURE() << "unexpected image browser";
                return sPath;
            }
            const QString a = browseAnswers.front();
            browseAnswers.pop_front();
            return a.isNull() ? sPath : a;
        };
        form.ImageDialogs.Position = [this](C_Image& image, double ratio, bool bRound) {
            positionCalls.push_back({image.FullPath(), ratio, bRound});
            image.LetZoom(static_cast<int16_t>(image.Zoom() + 10));
        };
        return form;
    }

    // Shows the editor Form on element i, with the scripted browser and
    // position dialog; the action plays the user's part on the shown dialog.
    template <class Form> bool Edit(int16_t i, std::function<void(Form&)> action)
    {
        modals.Queue([action](QDialog& d) {
            auto& f = static_cast<Form&>(d);
            Show(f);
            action(f);
        });
        return Scripted(Form::Instance()).ShowForm(i);
    }

    // ---- The user's part, with real events on the shown dialog ----
    static void Show(ElementTextEditor& d)
    {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    }
    static void Press(ElementTextEditor& d, int x, int y) { QTest::mousePress(d.picDest, Qt::LeftButton, {}, {x, y}); }
    static void Release(ElementTextEditor& d, int x, int y) { QTest::mouseRelease(d.picDest, Qt::LeftButton, {}, {x, y}); }
    static void Click(ElementTextEditor& d, int x, int y) { QTest::mouseClick(d.picDest, Qt::LeftButton, {}, {x, y}); }
    static void Move(ElementTextEditor& d, int x, int y) { QTest::mouseMove(d.picDest, {x, y}); }
    static void Key(ElementTextEditor& d, Qt::Key key) { QTest::keyClick(d.windowHandle(), key); }
    static void Type(ElementTextEditor& d, const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(d.windowHandle(), *c);
    }
    static void ClickButton(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The number of boxes shown whose text contains part.
    int BoxesWith(const QString& part) const
    {
        int n = 0;
        for (const auto& b : boxes.shown)
            n += b.prompt.contains(part) ? 1 : 0;
        return n;
    }

    struct BrowseCall {
        QString path;
        bool allowWmf;
    };
    struct PositionCall {
        QString path;
        double ratio;
        bool round;
    };
    std::deque<QString> browseAnswers;   // a null string cancels
    std::vector<BrowseCall> browseCalls;
    std::vector<PositionCall> positionCalls;

private:
    std::unique_ptr<QImage> m_measure;
    platform::gdi::HDC m_hdc = 0;
};

} // namespace editortest
