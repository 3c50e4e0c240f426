#pragma once
// The pictures a sheet (or one of its items) writes into the games folder
// for itself, paints and then deletes. Should the sheet end with an error
// before it deletes them, the guard deletes them on the way out, as the
// finished sheet would have; on every other way out it leaves them to the
// sheet.

#include <QString>
#include <QStringList>

class ScratchPictures {
public:
    explicit ScratchPictures(QStringList paths);
    ~ScratchPictures();
    ScratchPictures(const ScratchPictures&) = delete;
    ScratchPictures& operator=(const ScratchPictures&) = delete;

private:
    QStringList m_paths;
    int m_errorsBefore;
};
