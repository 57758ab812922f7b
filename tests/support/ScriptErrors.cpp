// The handler that turns a script error of the dialog toolkit into a test failure.
#include "support/ScriptErrors.h"

#include <gtest/gtest.h>

#include "ui/UiHost.h"

namespace rebar_test {
void failTestsOnScriptErrors() {
  cadhost::ui::setScriptErrorHandler([](const cadhost::ui::ScriptError& error) {
    ADD_FAILURE() << "script error: " << cadhost::ui::describe(error);
  });
}
}  // namespace rebar_test
