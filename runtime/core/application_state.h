#pragma once
// The run's quit request belongs to the process; a test that lets a component end "the run"
// clears it again so later tests start from a running program.
namespace sh {

void clearQuitRequest();

} // namespace sh
