/*
 * Turns a field's internal name into a Portuguese label. The trimmed name, in capitals, is first
 * looked up whole; failing that, a known prefix gives its word and the rest goes through the same
 * steps again. What is left stays as it is when short, or is split at the underscores and worded
 * piece by piece. For several fields the labels are made one by one and repeats are dropped.
 */
#include "RotulosCampos.h"

#include <QHash>
#include <QRegularExpression>

namespace vcl {

namespace {

// Keys must be in capitals, because RotuloDoCampo looks them up after toUpper. Built on the first
// call and constant from then on.
const QHash<QString, QString>& rotulos() {
    static const QHash<QString, QString> r = {
        {"AGENCIA", "Agência"},
        {"ALIQUOTA", "Alíquota"},
        {"BAIRRO", "Bairro"},
        {"BANCO", "Banco"},
        {"CARGA", "Carga"},
        {"CELULAR", "Celular"},
        {"CIDADE", "Cidade"},
        {"CLIENTE", "Cliente"},
        {"CODIGO", "Código"},
        {"CODIGOPROD", "Produto"},
        {"COD_CLIENTE", "Cliente"},
        {"COD_FORN", "Fornecedor"},
        {"COD_FORNEC", "Fornecedor"},
        {"COD_PROD", "Produto"},
        {"COD_PRODUTO", "Produto"},
        {"COMPLEMENTO", "Complemento"},
        {"CONTROLE", "Controle"},
        {"CTA_CORR", "Conta Corrente"},
        {"CTRL_LCTS", "Lançamento"},
        {"DATA", "Data"},
        {"DATAMOV", "Data"},
        {"DESCRICAO", "Descrição"},
        {"DOCUMENTO", "Documento"},
        {"DT_CAIXA", "Data"},
        {"DT_EMISS", "Emissão"},
        {"DT_NOTA", "Data da Nota"},
        {"DT_SALDO", "Data"},
        {"ENDERECO", "Endereço"},
        {"FONE", "Telefone"},
        {"FORM_PAGTO", "Forma de Pagamento"},
        {"FORNECEDOR", "Fornecedor"},
        {"FPAGTO", "Forma de Pagamento"},
        {"GRUPO", "Grupo"},
        {"GRUPO_PROD", "Grupo"},
        {"HISTORICO", "Histórico"},
        {"HORA", "Hora"},
        {"LOCAL", "Local"},
        {"MOEDA", "Moeda"},
        {"MST_DESC", "Descrição"},
        {"MST_PROX", "Próximo Código"},
        {"NIVEL", "Nível"},
        {"NOME", "Nome"},
        {"NOME_GRUPO", "Grupo"},
        {"NOME_NOTA", "Nota"},
        {"NOM_CLI", "Cliente"},
        {"NOM_CLIENTE", "Nome do Cliente"},
        {"NRO_NOTA", "Nº da Nota"},
        {"PAS", "Módulo"},
        {"PEDIDO", "Pedido"},
        {"PRECO_VEND", "Preço de Venda"},
        {"PRODUTO", "Produto"},
        {"QUANTIDADE", "Quantidade"},
        {"RAZAO_SOCIAL", "Razão Social"},
        {"RECIBO", "Recibo"},
        {"REFERENCIA", "Referência"},
        {"REG", "Registro"},
        {"SALDO", "Saldo"},
        {"SALDO_ATU", "Saldo Atual"},
        {"SEQ", "Sequência"},
        {"SEQ_PRODUTO", "Sequência"},
        {"SER_NOTA", "Série"},
        {"UNIDADE", "Unidade"},
        {"VALOR", "Valor"},
        {"VENCTO", "Vencimento"},
        {"VENDEDOR", "Vendedor"},
    };
    return r;
}

// The beginnings the tables give their names, in words.
const struct {
    const char* prefixo;
    // UTF-8, with accents, so it is read with fromUtf8; the prefixes are plain ASCII.
    const char* palavra;
} kPrefixos[] = {
    {"VLR_", "Valor"}, {"VL_", "Valor"}, {"DT_", "Data"}, {"COD_", "Código"}, {"NRO_", "Nº"},
    {"PERC_", "%"},    {"QT_", "Qtde."}, {"TOT_", "Total"}, {"NOM_", "Nome"},
};

// One piece of a split name, already in capitals: its table label, or else the first letter kept
// and the rest lowered, so "ESTOQUE" gives "Estoque".
QString palavra(const QString& p) {
    if (const auto it = rotulos().constFind(p); it != rotulos().constEnd()) return it.value();
    return p.left(1) + p.mid(1).toLower();
}

} // namespace

bool EhNomeDeCampo(const QString& texto) {
    // The first character must be a letter: "NRO_NOTA" matches, while "Nome", "2VIA" and an empty
    // text do not.
    static const QRegularExpression nome(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return nome.match(texto).hasMatch();
}

QString RotuloDoCampo(const QString& campo) {
    const QString chave = campo.trimmed().toUpper();
    // The whole name goes before the prefixes: "COD_CLIENTE" is "Cliente" here, where the prefix
    // would make it "Código Cliente".
    if (const auto it = rotulos().constFind(chave); it != rotulos().constEnd()) return it.value();
    for (const auto& p : kPrefixos) {
        const QString prefixo = QLatin1String(p.prefixo);
        // Something must follow the prefix, so each recursion gets a shorter, non-empty name and
        // ends. "VLR_TOTAL" gives "Valor", then "TOTAL" comes back as "Total".
        if (chave.startsWith(prefixo) && chave.size() > prefixo.size())
            return QString::fromUtf8(p.palavra) + QLatin1Char(' ') + RotuloDoCampo(chave.mid(prefixo.size()));
    }
    // A short name that is no word is an abbreviation the staff read as it is.
    if (!chave.contains(QLatin1Char('_')) && chave.size() <= 4) return chave;
    QStringList palavras;
    // Doubled or trailing underscores leave no gaps. The four-letter rule above does not reach the
    // pieces: "SUB_UF" becomes "Sub Uf".
    for (const QString& p : chave.split(QLatin1Char('_'), Qt::SkipEmptyParts))
        palavras << palavra(p);
    return palavras.join(QLatin1Char(' '));
}

QString RotuloDosCampos(const QStringList& campos) {
    QStringList r;
    // Compared by label, not by field: COD_CLIENTE and NOM_CLI both read "Cliente", which appears
    // once, in the place of the first.
    for (const QString& c : campos)
        if (const QString rotulo = RotuloDoCampo(c); !r.contains(rotulo)) r << rotulo;
    return r.join(QStringLiteral(" / "));
}

} // namespace vcl
