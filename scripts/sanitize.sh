#!/usr/bin/env bash
# Builds with sanitizers and runs the tests under them; the first report
# fails the run.
#   scripts/sanitize.sh address   AddressSanitizer and UndefinedBehaviorSanitizer
#                                 over every test (build-asan/)
#   scripts/sanitize.sh thread    ThreadSanitizer over the thread-heavy tests
#                                 (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."

# The tests that run code on several threads at once.
thread_tests='WorkerThreadPool*:CommandQueueMT*:SafeList*:SafeNumeric*:SafeRefCount*:Mutex*:RWLock*:Semaphore*:Thread*:SafeBinaryMutex*:ConditionVariable*:ThreadSafe*:GDVirtual*:MessageQueue*:ResourceLoader*:Compression.ZstdFromManyThreads*:JSONTest.NativeDepthLimitsOnAWorkerSizedStack:ThreadedLoadTest*:ResourceTest.DyingWhileAnotherThreadLooksItUp:RemoteDebugger*:ScriptServerTest*'

case "${1:-address}" in
	address)
		VOREL_SANITIZE=address,undefined scripts/build.sh
		# Leak checking is off for the suite: some tests still leak what they make.
		export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1}
		export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
		cd build-asan
		ctest --output-on-failure -j "$(nproc)"
		;;
	thread)
		VOREL_SANITIZE=thread scripts/build.sh
		export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
		# Races show in some runs only: VOREL_TSAN_REPEAT runs them again.
		build-tsan/tests/test_core --gtest_brief=1 --gtest_filter="$thread_tests" --gtest_repeat="${VOREL_TSAN_REPEAT:-1}"
		;;
	*)
		echo "Usage: $0 [address|thread]" >&2
		exit 2
		;;
esac
