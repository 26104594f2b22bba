#pragma once
// The text a finance screen shows for a failed recording, whatever layer raised it.
#include <QString>

#include <exception>

namespace finance {

QString MensagemDaFalha(const std::exception_ptr& falha);

} // namespace finance
