/*
 * One table pairs errno values with Portuguese texts and serves two lookups: by number, and by the
 * C library's own wording at the end of a finished message. Both scan it in order and have an
 * answer for an error outside it: a generic sentence carrying the number, or the text unchanged.
 */
#include "ErrosSistema.h"

#include <cerrno>
#include <cstring>

namespace win {

namespace {

struct ErroTraduzido {
    int numero;
    const char* texto;
};

const ErroTraduzido kErros[] = {
    {EACCES, "sem permissão de acesso"},
    {EPERM, "operação não permitida"},
    {EROFS, "o disco só permite leitura"},
    {ENOSPC, "disco cheio"},
    {EDQUOT, "cota de disco esgotada"},
    {EFBIG, "o arquivo passaria do tamanho permitido"},
    {ENOENT, "arquivo ou pasta não encontrado"},
    {ENOTDIR, "um nome do caminho não é uma pasta"},
    {EISDIR, "o nome é de uma pasta, não de um arquivo"},
    {EEXIST, "o arquivo já existe"},
    {EIO, "erro de leitura ou gravação no disco"},
    {EBUSY, "o arquivo ou o dispositivo está em uso"},
    {ETXTBSY, "o arquivo está em uso"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {ENODEV, "dispositivo não encontrado"},
    {ENXIO, "dispositivo não encontrado"},
    {EAGAIN, "recurso ocupado; tente de novo"},
    {ENOMEM, "memória insuficiente"},
    {EINVAL, "argumento inválido"},
    {ETIMEDOUT, "tempo esgotado"},
    {ECONNREFUSED, "conexão recusada"},
};

} // namespace

QString TextoDoErroDoSistema(int erro) {
    for (const ErroTraduzido& e : kErros)
        if (e.numero == erro) return QString::fromUtf8(e.texto);
    return QStringLiteral("erro %1 do sistema").arg(erro);
}

QString TraduzErroDoSistema(const QString& texto) {
    for (const ErroTraduzido& e : kErros) {
        // Asked of the C library at run time, so the comparison follows the wording of the locale
        // in force.
        const QString ingles = QString::fromLocal8Bit(std::strerror(e.numero));
        // Only the tail is replaced, so a prefix survives: "x: No such file or directory" becomes
        // "x: arquivo ou pasta não encontrado".
        if (texto.endsWith(ingles, Qt::CaseInsensitive))
            return texto.left(texto.size() - ingles.size()) + QString::fromUtf8(e.texto);
    }
    return texto;
}

} // namespace win
