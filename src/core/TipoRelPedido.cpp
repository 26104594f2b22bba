#include "TipoRelPedido.h"

namespace core {

QString TipoRelPedido;

} // namespace core
