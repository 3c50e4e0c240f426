#pragma once
// The image position dialog ("Find and Position Image"): which part of an
// element's picture the element shows. A slider zooms, a drag with the left
// button moves the picture, a right click centres it on the point clicked,
// and Select Different Image replaces it through the image browser. The
// dialog edits a working copy of the picture reference and writes it into
// the caller's reference only when it changed.
//
// One dialog for the whole run; OK and Cancel hide it. The handlers run
// without the modal loop (a test calls ShowForm with a scripted modal runner).

#include "forms/FormServices.h"

#include <QImage>
#include <cstdint>
#include <memory>

class C_Image;
class IntervalTimer;
class PictureBox;
class PictureControl;
class QLabel;
class QPushButton;
class QSlider;
namespace platform { class Surface; }

class frmImagePosition final : public FormServices::FormDialog {
    Q_OBJECT
public:
    static frmImagePosition& Instance();
    static void ResetForTest();

    // Edits objImage's path, zoom and centre in a zoom box dblHeightToWidth
    // times as high as wide, cut to a disc when bRound. objImage takes the
    // working copy at the end only when it differs from what it was.
    void ShowForm(C_Image& objImage, double dblHeightToWidth, bool bRound);

    // ---- Handlers ----
    void sldZoom_MouseMove();
    void picZoomed_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void picZoomed_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void cmdSelectImage_Click();
    void timSelectAnImage_Timer();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Loads a picture into the hidden source box; True when one loaded.
    bool LoadMyPicture(const QString& sPath);
    // Paints the zoom box (only while a picture is loaded).
    void Zoom();

    // The zoom window shown in a zoom box of Bw x Bh pixels: the square of
    // side S picture pixels with its left and top edges, and the scale k
    // (zoom box pixels per picture pixel).
    struct ZoomView {
        int32_t S;
        int32_t left;
        int32_t top;
        double k;
    };
    static ZoomView ZoomWindow(int32_t W, int32_t H, int32_t Bw, int32_t Bh, int16_t iZoom, double xc, double yc);

    // ---- State for the callers' tests ----
    const C_Image& Working() const { return *m_oWorking; }
    bool Loaded() const { return m_bLoaded; }
    // The zoom box's size in pixels, and what it shows.
    int32_t Bw() const;
    int32_t Bh() const;
    const QImage& ZoomBox() const;
    int32_t BackColor() const;

    PictureControl* picZoomed = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* sldZoom = nullptr;
    QPushButton* cmdSelectImage = nullptr;
    QLabel* Text3 = nullptr;
    QLabel* Text1 = nullptr;
    QLabel* Text2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    IntervalTimer* timSelectAnImage = nullptr;

private:
    friend class FormHelpers::RunInstance<frmImagePosition>;
    frmImagePosition();
    ~frmImagePosition() override;

    void Form_Load();
    void EmptyBoxes();
    // The loaded picture's size in pixels.
    int32_t PictureW() const;
    int32_t PictureH() const;
    ZoomView CurrentView() const;

    std::unique_ptr<C_Image> m_oWorking;
    std::unique_ptr<C_Image> m_oEntry;
    bool m_bRound = false;
    bool m_bLoaded = false;
    bool m_bDragging = false;
    int16_t m_iStartCX = 0;
    int16_t m_iStartCY = 0;
    int16_t m_iStartMX = 0;
    int16_t m_iStartMY = 0;
    bool m_bSettingSlider = false;

    std::unique_ptr<PictureBox> picOriginal;
    std::unique_ptr<platform::Surface> m_zoomSurface;
};
