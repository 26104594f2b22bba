/*
 * Puts two kinds of text into Portuguese: Qt's own, through a translator installed on the
 * application, and known English phrases inside messages, replaced by pattern. The two work
 * independently. InstalaTraducoes expects the application object to exist, since the translator
 * becomes its child.
 */
#include "platform/vcl/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QString>
#include <QTranslator>

namespace vcl {

QString PastaDasTraducoes() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstalaTraducoes() {
    // Once per process: a second call finds the translator installed.
    static QTranslator* qtbase = nullptr;
    if (qtbase) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_pt_BR"), PastaDasTraducoes())) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    // Set only after success, so a failed load is tried again on the next call.
    qtbase = t;
    return true;
}

QString TextoParaUsuario(const QString& text) {
    // The texts the data layer gives in its engine's words, whole or after the caller's own lead-in.
    static const struct {
        QRegularExpression padrao;
        QString texto;
    } traducoes[] = {
        {QRegularExpression(QStringLiteral("Key violation\\.")),
         QStringLiteral("Registro repetido: já existe um registro com o mesmo código (chave). Use outro "
                        "código, ou altere o registro que já existe.")},
        {QRegularExpression(QStringLiteral("Record locked by another user\\.")),
         QStringLiteral("O registro está em uso em outra estação. Aguarde um instante e repita a operação.")},
        {QRegularExpression(QStringLiteral("Record/Key deleted\\.")),
         QStringLiteral("O registro foi excluído em outra estação. Saia da tela e abra-a de novo para ver os "
                        "dados atuais.")},
        {QRegularExpression(QStringLiteral("Table does not exist: (\\S+)\\.")),
         QStringLiteral("A tabela %1 não existe no banco de dados. Confira se a estação usa a pasta de dados "
                        "da loja; se usa, chame o suporte.")},
    };
    QString saida = text;
    for (const auto& t : traducoes) {
        QRegularExpressionMatch m;
        // Searches from the start after each replacement, so repeated phrases are all changed. A
        // replacement must never match its own pattern, or the loop would not end.
        while ((m = t.padrao.match(saida)).hasMatch()) {
            // Only the table pattern captures: "Table does not exist: CLIENTES.DB." puts
            // "CLIENTES.DB" in %1, without the final full stop.
            const QString novo = m.lastCapturedIndex() >= 1 ? t.texto.arg(m.captured(1)) : t.texto;
            saida.replace(m.capturedStart(), m.capturedLength(), novo);
        }
    }
    return saida;
}

} // namespace vcl
