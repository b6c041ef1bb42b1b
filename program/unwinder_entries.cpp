// The unwinder's two entry points that a host module's exception tables name, lent by the
// program. A program linked with the static libgcc keeps its unwinder hidden, so the modules are
// linked with these names in place of the unwinder's own (--wrap) rather than with a copy of
// their own: a second unwinder in a module would be handed unwind state that only the program's
// copy set up, and an end of the run thrown by a host would abort there.
#include <unwind.h>

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the unwinder's names
extern "C" {

_Unwind_Reason_Code __gcc_personality_v0(int version, _Unwind_Action actions,
                                         _Unwind_Exception_Class exceptionClass,
                                         _Unwind_Exception* exception, _Unwind_Context* context);

[[gnu::visibility("default")]] void __wrap__Unwind_Resume(_Unwind_Exception* exception) {
  _Unwind_Resume(exception);
}

[[gnu::visibility("default")]] _Unwind_Reason_Code __wrap___gcc_personality_v0(
    int version, _Unwind_Action actions, _Unwind_Exception_Class exceptionClass,
    _Unwind_Exception* exception, _Unwind_Context* context) {
  return __gcc_personality_v0(version, actions, exceptionClass, exception, context);
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
