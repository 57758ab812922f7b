// Drawing-script errors of the dialog toolkit fail the running test; a test that expects
// some collects them in place of this handler and puts it back afterwards.
#pragma once

namespace rebar_test {
void failTestsOnScriptErrors();
}  // namespace rebar_test
