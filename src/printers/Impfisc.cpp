#include "Impfisc.h"

namespace printers {

TPrgFisc::TPrgFisc(const ecf::Bibliotecas& bibliotecas, QObject* owner) : QObject(owner), lib(bibliotecas) {}

TPrgFisc::~TPrgFisc() = default;

} // namespace printers
