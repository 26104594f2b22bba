/*
 * Turns a set of receivables into rows of the table IntegracaoBoletos for one bank, and starts the
 * separate program configured for the remittance. GeraBoletos declares and empties that table,
 * then walks the receivables, giving a bank number to those without one, working out the late
 * charges through InstrucoesBoleto and adding the customer's data. The new rows and the bank's
 * advanced counter are written inside one transaction, committed after the last receivable.
 * Starting the program is a separate call that GeraBoletos does not make.
 */
#include "IntegracaoBoletos.h"

#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"

#include <memory>

namespace notas {

namespace {

// Fixed rates in ten-thousandths of a percent: 6 % a month of late interest, charged a thirtieth a day;
// 2 % of fine.
constexpr double kJurosMes = 60000;
constexpr double kMulta = 20000;

QString campoBoleto(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString();
}

double valorBoleto(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}

// The table must already be in an Append or Edit, and the value is stored by the Post that
// follows.
void poeBoleto(bde::Table& t, const char* nome, const QVariant& v) {
    t.FieldByName(QLatin1String(nome)).SetValue(v);
}

// Removes every occurrence of each character in `quais`: "12.345.678/0001-90" without ".-/"
// becomes "12345678000190".
QString semSinais(QString texto, const QString& quais) {
    for (QChar c : quais)
        texto.remove(c);
    return texto;
}

// Every value goes in as a quoted literal (a quote doubled), which the filter binds: a bank code never
// changes the condition.
QString literalFiltro(QString valor) {
    return QLatin1Char('"') + valor.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Both dates are included in the period. The bank is matched against the receivable's MOEDA, which
// is where this condition looks for the bank code.
QString filtroEmissaoBanco(const OpcoesBoleto::Emissao& emissao, const QString& banco) {
    return QStringLiteral("DAT_NOTA >= ") + literalFiltro(rtl::DateToStr(emissao.de)) +
           QStringLiteral(" AND DAT_NOTA <= ") + literalFiltro(rtl::DateToStr(emissao.ate)) +
           QStringLiteral(" AND MOEDA = ") + literalFiltro(banco);
}

// Opens a cursor of its own in the fixed database, so the Locate calls below move no cursor of the
// caller's.
std::unique_ptr<bde::Table> tabelaBoleto(const char* nome) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(nome));
    t->Open();
    return t;
}

} // namespace

// GeraBoletos calls this before opening the table. The names here must match the ones it writes,
// and the Alpha sizes are the widths of the text columns.
void DeclaraIntegracaoBoletos() {
    using enum bde::FieldType;
    bde::Session::instance().declare(
        {QStringLiteral("IntegracaoBoletos"),
         {{QStringLiteral("SEQUENCIA"), Number},       {QStringLiteral("BANCO"), Alpha, 3},
          {QStringLiteral("AGENCIA"), Alpha, 20},      {QStringLiteral("DIGITO_AGENCIA"), Alpha, 1},
          {QStringLiteral("NUMERO_CONTA"), Alpha, 20}, {QStringLiteral("DIGITO_CONTA"), Alpha, 1},
          {QStringLiteral("DOCUMENTO"), Alpha, 20},    {QStringLiteral("CARTEIRA"), Alpha, 10},
          {QStringLiteral("CONVENIO"), Alpha, 10},     {QStringLiteral("NOSSO_NRO"), Alpha, 20},
          {QStringLiteral("INSTRUCOES"), Memo},        {QStringLiteral("VALOR"), Number},
          {QStringLiteral("NOME_SACADO"), Alpha, 40},  {QStringLiteral("CPF_CNPJ"), Alpha, 20},
          {QStringLiteral("ENDERECO"), Alpha, 40},     {QStringLiteral("BAIRRO"), Alpha, 20},
          {QStringLiteral("CIDADE"), Alpha, 30},       {QStringLiteral("UF"), Alpha, 2},
          {QStringLiteral("CEP"), Alpha, 20},          {QStringLiteral("EMAIL"), Alpha, 20},
          {QStringLiteral("VALOR_MORA"), Number},      {QStringLiteral("VALOR_DESCONTO"), Number},
          {QStringLiteral("TIPO"), Alpha, 1},          {QStringLiteral("NOME_EMPRESA"), Alpha, 40},
          {QStringLiteral("F_J"), Alpha, 1},           {QStringLiteral("CNPJ_EMPRESA"), Alpha, 20},
          {QStringLiteral("VENCIMENTO"), Date}},
         {},
         {}});
}

QStringList InstrucoesBoleto(double valorTitulo, double diasProtesto, QString* mora, double* valorMora) {
    // In whole numbers: ten-thousandths of the value, thousandths of the charge (rounded half away from
    // zero, as the text rounds), so the text and the number never part.
    const qint64 v = rtl::Round(valorTitulo * 10000);
    // A day's charge in thousandths: v / 10000 × (6 % / 30) × 1000 = v / 5000.
    const qint64 divisor = qint64(30.0 * 100 * 10000 * 10000 / 1000 / kJurosMes);
    // Integer division drops the remainder, so half the divisor is added first, or subtracted for
    // a negative value, to round to the nearest.
    const qint64 milesimos = (v >= 0 ? v + divisor / 2 : v - divisor / 2) / divisor;
    QString diaria = rtl::FormatFloat(QStringLiteral("########0.000"), double(milesimos) / 1000);
    // The third decimal is cut from the text rather than rounded, matching how the number is cut
    // below.
    diaria.chop(1);
    QStringList linhas{QStringLiteral("APÓS VENCIMENTO COBRAR MORA DIÁRIA DE R$ ") + diaria,
                       QStringLiteral("APÓS VENCIMENTO COBRAR MULTA DE  ") +
                           rtl::FormatFloat(QStringLiteral("0.00"), kMulta * 0.0001) + QStringLiteral("%")};
    // With no protest days the line is left out; otherwise the days take at least two digits, so 5
    // prints as "05".
    if (diasProtesto > 0)
        linhas << QStringLiteral("PROTESTAR CASO IMPAGO ") +
                      rtl::FormatFloat(QStringLiteral("00"), diasProtesto) +
                      QStringLiteral(" DIAS DO VENCIMENTO");
    if (mora) *mora = diaria;
    if (valorMora) *valorMora = double(milesimos / 10) / 100; // the third decimal dropped, toward zero
    return linhas;
}

// Returns the number of rows written. An unknown bank also returns 0, but before anything is
// emptied, so the table keeps its earlier rows; with a known bank and no receivables it is left
// empty. `titulos` is the caller's own dataset: it is walked and edited here and ends on its first
// row.
int GeraBoletos(bde::Table& titulos, const QString& banco, const OpcoesBoleto& opcoes) {
    DeclaraIntegracaoBoletos();
    auto boletos = tabelaBoleto("IntegracaoBoletos.DB");
    // Needs the database of the table just opened, which is why that table is opened ahead of the
    // transaction.
    bde::Transaction t(*boletos->database());
    // Read under the write lock: another workstation's numbers given meanwhile are seen, never given again.
    auto bancos = tabelaBoleto("ACADBANC.DB");
    if (!bancos->Locate(QStringLiteral("CODIGO"), {banco})) return 0;
    auto clientes = tabelaBoleto("ACADCLIE.DB");
    auto parametros = tabelaBoleto("PARAMETR.DB");
    const QString razao = parametros->IsEmpty() ? QString() : campoBoleto(*parametros, "RAZAO_SOCIAL");
    QString cnpjEmpresa = parametros->IsEmpty() ? QString() : campoBoleto(*parametros, "CGC");
    if (opcoes.cnpjEmpresaSoDigitos) cnpjEmpresa = semSinais(cnpjEmpresa, QStringLiteral(".-/"));

    // The table holds one batch at a time, so earlier rows go before the new ones are numbered
    // from 1.
    boletos->EmptyTable();
    boletos->Refresh();
    // With an emission period the receivables get this filter, which stays on after the return;
    // without one they are walked as the caller left them filtered.
    if (opcoes.emissao) {
        titulos.SetFiltered(false);
        titulos.SetFilter(filtroEmissaoBanco(*opcoes.emissao, campoBoleto(*bancos, "CODIGO")));
        titulos.SetFiltered(true);
    }
    // Brings in current rows before the walk, so a NOSSO_NRO stored meanwhile is seen and kept.
    titulos.Refresh();
    int sequencia = 0;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        boletos->Append();
        poeBoleto(*boletos, "SEQUENCIA", ++sequencia);
        poeBoleto(*boletos, "BANCO", campoBoleto(*bancos, "CODIGO"));
        poeBoleto(*boletos, "AGENCIA", campoBoleto(*bancos, "AGENCIA"));
        poeBoleto(*boletos, "DIGITO_AGENCIA",
                  rtl::FormatFloat(QStringLiteral("0"), valorBoleto(*bancos, "CONVENIO")));
        poeBoleto(*boletos, "NUMERO_CONTA", campoBoleto(*bancos, "CTA_CEDENTE"));
        poeBoleto(*boletos, "DOCUMENTO", campoBoleto(titulos, "DOCUMENTO"));

        QString nosso = campoBoleto(titulos, "NOSSO_NRO");
        // A receivable that already has a number keeps it when its boleto is generated again.
        // Otherwise it takes the bank's next one: with NOSSO at 57 the receivable gets "57" and
        // the bank goes to 58, posted at once so that the next receivable in the walk reads 58.
        if (nosso.isEmpty()) {
            // A bank without a next number gives an empty one and starts counting at 1.
            const bde::Field& proximo = bancos->FieldByName(QStringLiteral("NOSSO"));
            const qint64 n = proximo.IsNull() ? 0 : qint64(proximo.AsFloat());
            nosso = proximo.IsNull() ? QString() : QString::number(n);
            titulos.Edit();
            poeBoleto(titulos, "NOSSO_NRO", nosso);
            titulos.Post();
            bancos->Edit();
            poeBoleto(*bancos, "NOSSO", double(n + 1));
            bancos->Post();
        }
        poeBoleto(*boletos, "NOSSO_NRO", nosso);

        double valorMora = 0;
        // The charge's text is not asked for, as it is already in the lines; the number goes to
        // VALOR_MORA.
        const QStringList linhas = InstrucoesBoleto(
            valorBoleto(titulos, "VALOR"), valorBoleto(*bancos, "QTD_DIAS_PROTESTO"), nullptr, &valorMora);
        QString instrucoes = linhas.join(QStringLiteral("\r\n"));
        // The join puts line breaks between the lines only; this option adds one after the last.
        if (opcoes.instrucoesTerminadas) instrucoes += QStringLiteral("\r\n");
        poeBoleto(*boletos, "INSTRUCOES", instrucoes);
        // Rounded to four decimals before it is stored.
        poeBoleto(*boletos, "VALOR", double(rtl::Round(valorBoleto(titulos, "VALOR") * 10000)) * 0.0001);
        poeBoleto(*boletos, "VALOR_MORA", valorMora);
        poeBoleto(*boletos, "VALOR_DESCONTO", titulos.FieldByName(QStringLiteral("VL_DESCONTO")).Value());
        poeBoleto(*boletos, "VENCIMENTO", titulos.FieldByName(QStringLiteral("VENCTO")).Value());

        // A receivable whose customer is not in the register still gets its row, with the
        // customer's columns left unwritten.
        if (clientes->Locate(QStringLiteral("CODIGO"), {campoBoleto(titulos, "COD_CLIENTE")})) {
            poeBoleto(*boletos, "NOME_SACADO", campoBoleto(*clientes, "NOME"));
            // A CGC field of blanks (its mask left empty) is a private person's.
            const QString cgc = campoBoleto(*clientes, "CGC");
            // The emptiness test must come first, since at(0) needs at least one character. The
            // result chooses both the document number, CGC or CPF, and the letter in F_J.
            const bool empresa = !cgc.isEmpty() && cgc.at(0) != QLatin1Char(' ');
            poeBoleto(*boletos, "CPF_CNPJ",
                      empresa ? semSinais(cgc, QStringLiteral(".-/"))
                              : semSinais(campoBoleto(*clientes, "CPF"), QStringLiteral(".-")));
            poeBoleto(*boletos, "F_J", empresa ? QStringLiteral("J") : QStringLiteral("F"));
            // These columns have the same name in both tables, so one name serves for reading and
            // writing.
            for (const char* c : {"ENDERECO", "BAIRRO", "CIDADE", "UF", "CEP", "EMAIL"})
                poeBoleto(*boletos, c, campoBoleto(*clientes, c));
        }
        poeBoleto(*boletos, "NOME_EMPRESA", razao);
        poeBoleto(*boletos, "CNPJ_EMPRESA", cnpjEmpresa);
        poeBoleto(*boletos, "TIPO", opcoes.tipo);
        boletos->Post();
    }
    // Reached only when every receivable went through; an error raised earlier leaves the function
    // without this commit.
    t.commit();
    titulos.First();
    return sequencia;
}

// The path is looked up in the configuration under this key, with a program in the application's
// own folder given as the default; the outcome goes back to the caller.
win::StartResult IniciaRemessaBoletos() {
    return win::startConfiguredProgram(QStringLiteral("Programas/DedavorAduzizo"),
                                       win::programFolder() + QStringLiteral("/DedavorAduzizo.exe"));
}

} // namespace notas
