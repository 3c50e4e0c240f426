// One picture file that cannot be read, chosen for two spaces, a money note
// and a token: the board, the money editor's preview and the token browser's
// previews drawn again and again report it once for each element that shows
// it, never once per drawing.

#include "TokenMoneyFixture.h"

#include "board/basPosit.h"
#include "platform/Surface.h"

#include <QFile>
#include <QPushButton>

namespace editortest {
namespace {

// A BMP whose header claims 60000 x 60000 pixels at 24 bits and that holds
// a few bytes of rows: no picture can be made of it.
QByteArray HugeBmp()
{
    QByteArray b("BM");
    const auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&b](uint16_t v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>(v >> 8));
    };
    put32(54 + 16);
    put32(0);
    put32(54);
    put32(40);
    put32(60000);
    put32(60000);
    put16(1);
    put16(24);
    put32(0);
    put32(0);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    b.append(QByteArray(16, '\x7F'));
    return b;
}

class SharedBadPictureTest : public TokenMoneyTest {
protected:
    void SetUp() override
    {
        TokenMoneyTest::SetUp();
        for (const char* name : {"Rents.dat", "fate.dat"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR "/") + QLatin1String(name),
                                    ProgramFolder() + QLatin1Char('/') + QLatin1String(name)));
        for (int16_t i = 0; i <= 27; ++i) {
            C_Space& s = basPosit::Spaces(i);
            s.Index = i;
            s.Font().Load(QStringLiteral("Arial"), false, false, 12);
            s.Image().Init(QString(), QStringLiteral("Space"), i);
            s.SetText(QStringLiteral("Space %1").arg(i));
        }
        for (int16_t i = 0; i <= 3; ++i) {
            C_Corner& c = basPosit::Corners(i);
            c.Index = i;
            c.Image().Init(QString(), QStringLiteral("Corner"), i);
            c.SetText(0, QStringLiteral("GO"));
        }
        m_board = std::make_unique<platform::Surface>(500, 500);
        m_board->LetScaleMode(platform::vbPixels);
        basDraw::Draw_SetHdc(m_board->hDC());
        basPosit::PosInit();
    }
    void TearDown() override
    {
        basPosit::PosSetBoardPicture(nullptr, {});
        basDraw::Draw_ReleaseObjects();
        m_board.reset();
        TokenMoneyTest::TearDown();
    }

    void DrawBoard()
    {
        m_board->Cls();
        basPosit::PosInit();
        basPosit::PosSethDC(m_board->hDC());
        basPosit::PosSetScale(500.0f);
        basPosit::PosSetWidth(500);
        basPosit::PosSetOffsetX(0);
        basPosit::PosSetOffsetY(0);
        basPosit::PosSetBoardPicture(m_board.get(), [] { return true; });
        basPosit::PosDrawAll();
    }

    std::unique_ptr<platform::Surface> m_board;
};

TEST_F(SharedBadPictureTest, EachElementReportsTheUnreadablePictureOnce)
{
    const QString bad = WriteFile(GamesFolder() + QStringLiteral("/Huge.bmp"), HugeBmp());
    boxes.allowUnexpected = true;
    std::vector<C_Image*> images = {&basPosit::Spaces(1).Image(), &basPosit::Spaces(3).Image(),
                                    &basPosit::MoneyNotes(0).FaceImage(), &basPosit::Tokens(0).Image()};
    for (C_Image* image : images)
        image->LetFullPath(bad);
    ASSERT_TRUE(boxes.shown.empty());

    // The boxes of one round of drawings: those that say the picture could
    // not be loaded, and all of them (each names the picture).
    const auto drawAll = [&] {
        boxes.shown.clear();
        DrawBoard();
        int16_t iMoney = 0;
        OnDialog<frmEditMoney>([](frmEditMoney& f) { Click(f.cmdOK); });
        frmEditMoney::Instance().ShowForm(iMoney);
        OnDialog<frmShowTokens>([](frmShowTokens& f) { Click(f.cmdOK); });
        frmShowTokens::Instance().ShowForm();
        int notLoaded = 0;
        for (const testsupport::ShownBox& b : boxes.shown) {
            EXPECT_TRUE(b.prompt.contains(bad)) << b.prompt.toStdString();
            notLoaded += b.prompt.contains(QStringLiteral("could not be loaded")) ? 1 : 0;
        }
        return std::pair<int, int>(notLoaded, static_cast<int>(boxes.shown.size()));
    };

    // The first drawings report it once for each element: the painter's
    // message and the warning that marks the path as reported.
    EXPECT_EQ(drawAll(), std::make_pair(4, 8));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(drawAll(), std::make_pair(0, 0));
    }
}

} // namespace
} // namespace editortest
