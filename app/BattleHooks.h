#pragma once
// The binding of battle/'s hooks. battle/ never includes campaign/: where a battle routine
// opens a campaign screen or calls a campaign routine, it calls a function pointer that its own
// header declares (named after the routine, with "Hook"), and this binds each one to the
// campaign routine at start-up. An unbound hook is skipped by its caller.
void BindBattleHooks();
