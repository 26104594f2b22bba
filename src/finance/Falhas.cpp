/*
 * Turns a captured exception of whatever type into one text for the user.
 */
#include "Falhas.h"

#include "core/controls/CoreErrors.h"
#include "platform/bde/Errors.h"

namespace finance {

QString MensagemDaFalha(const std::exception_ptr& falha) {
    try {
        // Rethrowing lets the handlers below sort it by type; falha must hold an exception.
        std::rethrow_exception(falha);
    } catch (const bde::EDatabaseError& x) {
        return x.message();
    } catch (const core::Exception& x) {
        return x.message();
    } catch (const std::exception& x) {
        return QString::fromLocal8Bit(x.what());
    } catch (...) {
        return QStringLiteral("Erro inesperado.");
    }
}

} // namespace finance
