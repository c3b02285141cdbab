#pragma once

// Makes every Qt warning, critical or fatal message fail the test that is running, unless it
// is known noise of the offscreen platform the suites run on. Messages are still printed.
void FailOnUnexpectedQtMessages();
