// Every board test starts from an empty board model, model tables and
// drawing state.

#include "TestEnv.h"

#include "board/basPosit.h"
#include "foundation/basDraw.h"
#include "model/ModelTables.h"

namespace {

const bool kResetHooks = [] {
    testsupport::AddResetHook(&basPosit::ResetForTest);
    testsupport::AddResetHook(&basPosit::ResetModelTablesForTest);
    testsupport::AddResetHook([] {
        basDraw::SetWidthMeasurerForTest(nullptr);
        basDraw::ResetForTest();
    });
    return true;
}();

} // namespace
