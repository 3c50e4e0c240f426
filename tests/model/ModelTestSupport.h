#pragma once
// A fixture for the model's tests: the scripted services and temporary
// folders of VelmoraTest, edition "8", empty model tables, and the drawing
// state bound to an image context on which the text fitting measures.

#include "TestEnv.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/Gdi.h"
#include "platform/vbrt.h"

#include <QImage>
#include <memory>

namespace modeltest {

class ModelTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        GamesFolder();  // the log lives there
        basErrLog::ErrInit(0, 60000);
        basQRIM::GameVersion = QStringLiteral("8");
        basPosit::ResetModelTablesForTest();
        m_image = std::make_unique<QImage>(200, 200, QImage::Format_RGB32);
        m_hdc = platform::gdi::CreateImageDC(m_image.get());
        basDraw::Draw_SetHdc(m_hdc);
    }

    void TearDown() override
    {
        basDraw::SetWidthMeasurerForTest({});
        basDraw::ResetForTest();
        platform::gdi::DeleteDC(m_hdc);
        basPosit::ResetModelTablesForTest();
        basQRIM::GameVersion = QStringLiteral("8");
        VelmoraTest::TearDown();
    }

    // Measures every character as wide as the font's character width (half
    // the line height): the arithmetic of fitting without real glyphs. Lines
    // holding "W" measure twice as wide per character.
    static void UseFakeMeasurer()
    {
        basDraw::SetWidthMeasurerForTest([](const QString& text, const basDraw::FontRequest& font) {
            int32_t w = 0;
            for (const QChar c : text)
                w += c == QLatin1Char('W') ? 2 * font.width : font.width;
            return w;
        });
    }

    // Runs f, which must raise error number; settles the error.
    template <class F> static void ExpectError(int32_t number, F&& f)
    {
        try {
            f();
            ADD_FAILURE() << "no error raised, expected " << number;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), number) << e.Description().toStdString();
        }
        basErrLog::ErrSettled();
    }

private:
    std::unique_ptr<QImage> m_image;
    platform::gdi::HDC m_hdc = 0;
};

} // namespace modeltest
