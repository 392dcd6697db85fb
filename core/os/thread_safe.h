#pragma once

#include "core/os/mutex.h"

#define _THREAD_SAFE_CLASS_ mutable Mutex _thread_safe_;
#define _THREAD_SAFE_METHOD_ MutexLock _thread_safe_method_(_thread_safe_);
#define _THREAD_SAFE_LOCK_ _thread_safe_.lock();
#define _THREAD_SAFE_UNLOCK_ _thread_safe_.unlock();

// Whether the calling thread may touch scene nodes; false on every new thread.
void set_current_thread_safe_for_nodes(bool p_safe);
bool is_current_thread_safe_for_nodes();
