#pragma once
// How the note and token drawings leave: the finishing steps that put the
// pointer, the device context and the drawing objects back run on every
// exit, an error included; and picture steps whose failure is passed over,
// so that one bad picture leaves its area empty and the rest is drawn.

#include "foundation/basErrLog.h"
#include "platform/App.h"

#include <utility>

namespace DrawingExits {

// Runs body, then finish. When body raises, finish runs all the same and
// the body's error goes on to the caller; an error of finish itself then
// gives way to the body's.
template <class Body, class Finish> void RunThenFinish(Body&& body, Finish&& finish)
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        try {
            finish();
        } catch (const platform::ProgramEnded&) {
            throw;
        } catch (...) {
        }
        throw;
    }
    finish();
}

// Runs step; an error leaving it is settled and passed over. True when the
// step ran without error.
template <class Step> bool PassOver(Step&& step)
{
    return basErrLog::ResumeNext(std::forward<Step>(step));
}

} // namespace DrawingExits
