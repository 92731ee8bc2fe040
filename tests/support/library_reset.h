// Returns the library to the state of a freshly loaded one: the library-wide state, the chart
// builder and every module's own state (over the list of modules the tests are built with).
#pragma once

void ResetLibraryForTests();
