#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::iniciaArquivos() {}

// Until the accounting files exist the day files are not written.
void TVenda_balcao::GeraArquivo() {}

void TVenda_balcao::GeraECF() {}

} // namespace counter
