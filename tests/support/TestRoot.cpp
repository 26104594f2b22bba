#include "TestRoot.h"

#include "platform/bde/Session.h"

namespace testsupport {

TestRoot::TestRoot() : m_previous(qgetenv("VALDORA_ROOT")), m_hadPrevious(qEnvironmentVariableIsSet("VALDORA_ROOT")) {
    qputenv("VALDORA_ROOT", m_dir.path().toLocal8Bit());
    bde::Session::instance().closeAll();
}

TestRoot::~TestRoot() {
    bde::Session::instance().closeAll();
    if (m_hadPrevious)
        qputenv("VALDORA_ROOT", m_previous);
    else
        qunsetenv("VALDORA_ROOT");
}

}  // namespace testsupport
