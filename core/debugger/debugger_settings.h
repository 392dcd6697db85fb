#pragma once

// Project settings read by the debugger, all in one place. Each answers its
// declared default when there are no project settings.
namespace DebuggerSettings {

// "network/limits/debugger/max_queued_messages"
int max_queued_messages();
// "network/limits/debugger/max_chars_per_second"
int max_chars_per_second();
// "network/limits/debugger/max_errors_per_second"
int max_errors_per_second();
// "network/limits/debugger/max_warnings_per_second"
int max_warnings_per_second();

} // namespace DebuggerSettings
