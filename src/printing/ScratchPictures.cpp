/*
 * Records how many exceptions are in flight when the guard is built, so that the destructor
 * deletes the listed pictures only when a newer exception is unwinding past it.
 */
#include "printing/ScratchPictures.h"

#include "foundation/basCommon.h"

#include <QFile>
#include <exception>

ScratchPictures::ScratchPictures(QStringList paths)
    : m_paths(std::move(paths)), m_errorsBefore(std::uncaught_exceptions())
{
}

ScratchPictures::~ScratchPictures()
{
    if (std::uncaught_exceptions() <= m_errorsBefore)
        return;
    // Leaving with an error: nothing here may raise another.
    for (const QString& path : m_paths) {
        try {
            if (basCommon::DoesFileExist(path))
                QFile::remove(basCommon::MatchExistingPath(path));
        } catch (...) {
        }
    }
}
