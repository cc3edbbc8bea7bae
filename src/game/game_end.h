#pragma once

namespace truv {

struct Run;

void TestGameEnd(Run& run);
void ShowResults(Run& run);

}  // namespace truv
