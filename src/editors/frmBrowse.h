#pragma once
// The image browser ("Image Browser"): the user picks a picture file for an
// element from a drive list (the mounted file systems, the games folder's
// first), a folder list and a file list filtered to the picture types the
// screen shows, with a preview of the chosen file. A file on another file
// system than the games folder is first copied into the games folder under a
// free name, and the copy's path is handed back, so that the game keeps its
// picture when the source medium is gone.
//
// One dialog for the whole run; OK and Cancel hide it and every ShowForm sets
// its whole state again. The handlers run without the modal loop, so that a
// test can call ShowForm with a scripted modal runner and click through it.

#include "forms/FormServices.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class PictureControl;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
namespace platform { class Surface; }

class frmBrowse final : public FormServices::FormDialog {
    Q_OBJECT
public:
    static frmBrowse& Instance();
    static void ResetForTest();

    // Shows the browser for the element's current picture sFilePath ("" for
    // none), offering metafiles when bAllowWMF. The chosen path (the copy's
    // when a copy was made) after OK, else sFilePath unchanged.
    QString ShowForm(const QString& sFilePath, bool bAllowWMF);

    // ---- Handlers ----
    void Form_Load();
    void drvList_Change();
    void dirList_Change();
    void filList_Click();
    void filList_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Draws the preview of the chosen path.
    void Redraw();
    // Copies the chosen file into the games folder when it lies on another
    // file system; True when the chosen path may be handed back.
    bool CopyFileToRoot();

    // ---- The controls' state, set as the user would (each setting fires the
    // control's handler) ----
    QString Drive() const { return m_sDrive; }
    void LetDrive(const QString& sDrive);
    QString DirPath() const { return m_sDirPath; }
    void LetDirPath(const QString& sPath);
    QString FilPattern() const { return m_sPattern; }
    QStringList FilEntries() const { return m_asFiles; }
    int32_t FilListIndex() const { return m_iFilIndex; }
    void LetFilListIndex(int32_t i);
    QString ChosenPath() const { return m_sChosenPath; }
    QStringList Drives() const { return m_asDrives; }
    // The preview as last drawn.
    const QImage& Preview() const;

    // ---- Rules ----
    // The file list's pattern for a screen depth and whether metafiles are
    // offered.
    static QString FilePattern(int32_t iBitsPerPixel, bool bAllowWMF);
    // The folder part of a path: characters taken off its end until it ends
    // with a folder separator ("/", or "\" or ":" of a path made on Windows).
    static QString FolderOf(const QString& sPath);
    // A folder and an entry name joined (no second separator after a root).
    static QString JoinPath(const QString& sFolder, const QString& sName);
    // The first free name in the games folder for base and extension:
    // base.ext, else base(1).ext, base(2).ext, ...; iCounter gets the N used
    // (0 for none).
    static QString FreeTargetName(const QString& sGamesFolder, const QString& sBase, const QString& sExt,
                                  int32_t& iCounter);
    // The root of the file system that holds a path (its nearest existing
    // folder). Tests replace it to place folders on other file systems.
    static QString VolumeRoot(const QString& sPath);
    static void SetVolumeRootForTest(std::function<QString(const QString&)> f);

    QComboBox* drvList = nullptr;
    QLabel* lblCurrentDirectory = nullptr;
    QListWidget* dirList = nullptr;
    QListWidget* filList = nullptr;
    QLabel* lblFullFilePath = nullptr;
    PictureControl* picBitMapArea = nullptr;
    QFrame* shpBitMapArea = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    friend class FormHelpers::RunInstance<frmBrowse>;
    frmBrowse();
    ~frmBrowse() override;

    void FillDrives();
    void FillDirList();
    void FillFilList();
    void ShowChosenPath();
    void PointAtGamesFolder();
    QString UsableDrive() const;

    QString m_sGivenPath;
    QString m_sChosenPath;
    QString m_vLastWarned;
    bool m_bOK = false;

    QString m_sDrive;
    QStringList m_asDrives;
    std::map<QString, QString> m_lastFolderOfDrive;
    QString m_sDirPath;
    QStringList m_asDirs;         // the folder list's paths, row by row
    QString m_sPattern;
    QStringList m_asFiles;
    int32_t m_iFilIndex = -1;
    bool m_bFilling = false;
    std::unique_ptr<platform::Surface> m_picSurface;
};
