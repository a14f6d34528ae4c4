#pragma once
// The game's settings registry filled once per test process (every option at its default), in the
// fresh folders the test process runs in, with the source tree's built-in files.
namespace testsupport {

void RegisterGameSettingsOnce();

}  // namespace testsupport
