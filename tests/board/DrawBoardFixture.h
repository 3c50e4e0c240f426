#pragma once
// A fixture for the board drawing tests: the program folder with the rent
// table and the Fate picture, edition "8", the sample game in the model, and
// a board picture of 500 pixels on which the whole board is drawn as the
// main window's redraw does (model rebuilt, context bound, scale and view
// width set, offsets applied). The drawn pixels are read from a copy of the
// picture, in device colours.

#include "DrawBoardSample.h"
#include "TestEnv.h"

#include "board/basPosit.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/Surface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

namespace boarddraw {

// The colour the board picture is cleared to before each drawing.
constexpr int32_t kClearColor = 0xFFFF80;

inline int32_t DeviceColor(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

class BoardDrawTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        basQRIM::ResetStartUpValuesForTest();
        for (const char* name : {"Rents.dat", "fate.dat"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR "/") + QLatin1String(name),
                                    ProgramFolder() + QLatin1Char('/') + QLatin1String(name)));
        board = std::make_unique<platform::Surface>(side, side);
        board->LetScaleMode(platform::vbPixels);
        basDraw::Draw_SetHdc(board->hDC());
        basPosit::PosInit();
    }

    void TearDown() override
    {
        basPosit::PosSetBoardPicture(nullptr, {});
        basDraw::Draw_ReleaseObjects();
        basDraw::ResetForTest();
        board.reset();
        basQRIM::ResetStartUpValuesForTest();
        VelmoraTest::TearDown();
    }

    // The sample game, with pictures in the games folder when asked.
    void FillSample(bool bPictures = false)
    {
        QString folder;
        if (bPictures) {
            folder = GamesFolder() + QStringLiteral("/pictures");
            QDir().mkpath(folder);
        }
        boardsample::FillSampleBoard(folder);
    }

    // A board picture of another side.
    void UseSide(int32_t lSide)
    {
        side = lSide;
        board->Resize(side, side);
    }

public:
    // A board picture of that side with the drawing state bound to it.
    void BindBoard(int32_t lSide)
    {
        UseSide(lSide);
        basDraw::Draw_SetHdc(board->hDC());
    }

protected:

    // Draws the whole board at the zoom with the scroll offsets; the view is
    // the picture's side unless lViewWidth says otherwise.
    void Render(float fZoom = 1.0f, int32_t lOffsetX = 0, int32_t lOffsetY = 0, int32_t lViewWidth = 0)
    {
        board->LetBackColor(kClearColor);
        board->Cls();
        basPosit::PosInit();
        basPosit::PosSethDC(board->hDC());
        basPosit::PosSetScale(static_cast<float>(side) * fZoom);
        basPosit::PosSetWidth(lViewWidth ? lViewWidth : side);
        basPosit::PosSetOffsetX(lOffsetX);
        basPosit::PosSetOffsetY(lOffsetY);
        basPosit::PosSetBoardPicture(board.get(), windowVisible);
        basPosit::PosDrawAll();
        pixels = board->Image().copy();
    }

    // The colour drawn at a pixel, or at a board point.
    int32_t At(int32_t x, int32_t y) const { return DeviceColor(pixels.pixel(x, y)); }
    int32_t AtBoard(float x, float y) const { return At(basPosit::PosPixelX(x), basPosit::PosPixelY(y)); }

    // The pixel rectangle of a board rectangle, shrunk by inset pixels.
    static QRect PixelRect(const basPosit::BoardRect& r, int32_t inset = 0)
    {
        return QRect(QPoint(basPosit::PosPixelX(r.X1) + inset, basPosit::PosPixelY(r.Y1) + inset),
                     QPoint(basPosit::PosPixelX(r.X2) - inset, basPosit::PosPixelY(r.Y2) - inset));
    }

    // The smallest rectangle holding every pixel of area that has colour
    // lColor (null when there is none).
    QRect InkBox(const QRect& area, int32_t lColor) const
    {
        QRect box;
        const QRect a = area.intersected(pixels.rect());
        for (int y = a.top(); y <= a.bottom(); ++y)
            for (int x = a.left(); x <= a.right(); ++x)
                if (At(x, y) == lColor)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    int32_t side = 500;
    std::unique_ptr<platform::Surface> board;
    std::function<bool()> windowVisible;   // empty: visible
    QImage pixels;
};

} // namespace boarddraw
