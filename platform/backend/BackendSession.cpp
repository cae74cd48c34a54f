/*
 * Answers the backend session kept as a service of the current runtime.
 */
#include "platform/backend/BackendSession.h"

#include "engine/core/Runtime.h"

namespace platform {

BackendSession& BackendSession::Current() { return engine::Runtime::Current().Service<BackendSession>(); }

}  // namespace platform
