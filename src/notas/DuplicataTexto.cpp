/*
 * Prints duplicatas as fixed-column text, 80 characters wide, and records new ones under a number
 * taken from the parameters row. A run goes through IniciaDuplicatas, one ImprimeDuplicata per
 * form and EncerraDuplicatas, all on the same printer object; ImprimeDuplicataUnica wraps that
 * sequence for a single form. The amount in words must already be in the DuplicataTexto when the
 * form is drawn. The variant chooses the form's width, its bold stretches and how the payer is
 * found. Recording is separate from printing: GravaDuplicata writes the counter and the reissue
 * row in one transaction.
 */
#include "DuplicataTexto.h"

#include "core/ValorPorExtenso.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "printers/printfast.h"

#include <QLabel>

#include <memory>

namespace notas {

const char* const kMensagemProxS2 = "Prox. Cod. da Nota Fiscal Modelo1 ou 1A";

// Duplicata, named again after the field list, is the number GravaDuplicata searches by to choose
// between rewriting a row and adding one. Vencimento and Emissao are text fields, so they keep the
// dates as the caller wrote them.
void DeclaraReemissao() {
    using enum bde::FieldType;
    bde::Session::instance().declare({QStringLiteral("Reemissao"),
                                      {{QStringLiteral("Duplicata"), Number},
                                       {QStringLiteral("Numero"), Number},
                                       {QStringLiteral("Valor"), Number},
                                       {QStringLiteral("Vencimento"), Alpha, 15},
                                       {QStringLiteral("Controle"), Number},
                                       {QStringLiteral("Cliente"), Alpha, 10},
                                       {QStringLiteral("DesCliente"), Alpha, 40},
                                       {QStringLiteral("Emissao"), Alpha, 10}},
                                      {QStringLiteral("Duplicata")},
                                      {}});
}

namespace {

// Opens a new table object on each call. The caller owns it, so its row position is not shared
// with any other user of the same file.
std::unique_ptr<bde::Table> tabelaDuplicata(const char* nome) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(nome));
    t->Open();
    return t;
}

// Guards only against an empty table. After a failed FindKey the table can still have rows, so
// callers must test the search result themselves before reading fields.
QString campoDuplicata(const bde::Table& t, const char* nome) {
    return t.IsEmpty() ? QString() : t.FieldByName(QLatin1String(nome)).AsString();
}

// The firm's data as the form prints them, from the parameters row.
struct FirmaDuplicata {
    QString razao, endereco, cep, cidade, uf, cgc, fone, inscricao;
};

// The values fill FirmaDuplicata by position, so their order must match the order of its members.
// ImprimeDuplicata calls this for each form, which reopens the parameters table every time.
FirmaDuplicata firmaDuplicata() {
    auto p = tabelaDuplicata("PARAMETR.DB");
    return {campoDuplicata(*p, "RAZAO_SOCIAL"), campoDuplicata(*p, "ENDERECO"), campoDuplicata(*p, "CEP"),
            campoDuplicata(*p, "CIDADE"),       campoDuplicata(*p, "UF"),       campoDuplicata(*p, "CGC"),
            campoDuplicata(*p, "FONE"),         campoDuplicata(*p, "INSCRICAO")};
}

bool formaLarga(VarianteDuplicata v) {
    return v == VarianteDuplicata::A || v == VarianteDuplicata::C;
}

// A payer with no code of its own: the name kept with the sale prints instead of the register's.
bool pagadorAvulso(const DuplicataTexto& d) {
    const QString codigo = d.cliente.trimmed();
    // D accepts only 999999 as a payer without a code, so a blank code prints no payer there. E
    // goes to the register whatever the code is, 999999 included. The other variants treat both
    // blank and 999999 as such a payer.
    switch (d.variante) {
    case VarianteDuplicata::D:
        return codigo == QLatin1String("999999");
    case VarianteDuplicata::E:
        return false;
    default:
        return codigo.isEmpty() || codigo == QLatin1String("999999");
    }
}

// Both shapes come to 80 characters: 1 + 78 + 1 in the wide form, 1 + 77 + 2 in the other, which
// leaves a blank before the closing bar.
void linhaDeBordas(printers::TPrintFast& pf, bool larga, const QString& codigo = {}) {
    pf.Imprime(codigo,
               larga ? QLatin1Char('|') + QString(78, QLatin1Char('-')) + QLatin1Char('|')
                     : QLatin1Char('|') + QString(77, QLatin1Char('-')) + QStringLiteral(" |"),
               0, true);
}

// Column 79 is the last of the 80, counting from 0. The pieces of a line are printed with false as
// the last argument and this call, with true, ends the line, so each row must finish with it.
void fimDeLinha(printers::TPrintFast& pf) {
    pf.Imprime(QString(), QStringLiteral("|"), 79, true);
}

// The number of lines depends on the payer: one for a name kept with the sale, five for a
// registered customer, none when the code is blank or not found.
void imprimePagador(printers::TPrintFast& pf, const DuplicataTexto& d) {
    if (pagadorAvulso(d)) {
        pf.Imprime(QString(), QStringLiteral("|Sacado: ") + d.nomeCliente, 0, false);
        fimDeLinha(pf);
        return;
    }
    const QString codigo = d.cliente.trimmed();
    // Only D and E can get here with a blank code, since the other variants have already printed
    // the kept name above.
    if (codigo.isEmpty()) return;
    auto clientes = tabelaDuplicata("ACADCLIE.DB");
    // A code that is not registered prints no payer at all, never another customer.
    if (!clientes->FindKey({codigo})) return;
    // Reads from the row FindKey has just located, so it must stay after that check.
    const auto c = [&clientes](const char* nome) { return campoDuplicata(*clientes, nome); };
    pf.Imprime(QString(), QStringLiteral("| Sacado...: ") + c("NOME"), 0, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("| Endereço.: ") + c("ENDERECO"), 0, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("| Município: ") + c("CIDADE"), 0, false);
    pf.Imprime(QString(), c("UF"), 50, false);
    pf.Imprime(QString(), QStringLiteral("CEP...: ") + c("CEP"), 55, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("| CNPJ/CPF.: ") + c("CGC") + QLatin1Char(' ') + c("CPF"), 0, false);
    pf.Imprime(QString(), QStringLiteral("I.E/CI: ") + c("INSCRICAO") + QLatin1Char(' ') + c("CI"), 55,
               false);
    fimDeLinha(pf);
    const QString praca = c("PRACA");
    if (!praca.trimmed().isEmpty()) {
        auto pracas = tabelaDuplicata("ACADPRAC.DB");
        // A place that is not registered leaves its name blank.
        const QString nome = pracas->FindKey({praca}) ? campoDuplicata(*pracas, "NOME") : QString();
        pf.Imprime(QString(), QStringLiteral("| Praça....: ") + praca + QStringLiteral(" - ") + nome, 0,
                   false);
    }
    // Runs with or without a place, so a registered payer takes five lines either way.
    fimDeLinha(pf);
}

} // namespace

// Hands the three new objects back through the reference parameters, each created with dono as its
// parent. The label stays hidden because it only carries the text that ExtensoDuplicata reads
// back.
void CriaComponentesDuplicata(QWidget* dono, core::TValorPorExtenso*& extenso, QLabel*& rotulo,
                              printers::TPrintFast*& pf) {
    extenso = new core::TValorPorExtenso(dono);
    rotulo = new QLabel(QStringLiteral("ZERO REAIS"), dono);
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->hide();
    extenso->SetLabelAssociado(rotulo);
    pf = new printers::TPrintFast(dono);
    pf->setObjectName(QStringLiteral("PF1"));
}

// The component writes the words into its associated label, so the label must be set before the
// value and read after it. The 67 asterisks fill the rest of the line: "ZERO REAIS" has 10
// characters, and after the cut to 64 in the wide form 54 asterisks remain. Callers should expect
// a core::Exception, as ImprimeDuplicataUnica does.
QString ExtensoDuplicata(core::TValorPorExtenso& componente, QLabel& rotulo, double valor) {
    componente.SetLabelAssociado(&rotulo);
    componente.SetValor(valor);
    return rotulo.text() + QString(67, QLatin1Char('*'));
}

// The page settings and the printer configuration must be in place before Inicia. When this
// returns false the run has not started, so neither ImprimeDuplicata nor EncerraDuplicatas should
// follow.
bool IniciaDuplicatas(printers::TPrintFast& pf, const QString& titulo) {
    pf.PageWidth = 80;
    pf.QtLines = 60;
    // The form is drawn whole by its own lines: a page header would break it.
    pf.PageHeader = false;
    pf.Preview = true;
    pf.HeaderData.Title2 = titulo;
    auto parametros = tabelaDuplicata("PARAMETR.DB");
    if (!parametros->IsEmpty()) printers::ConfImpr(pf, *parametros);
    if (!pf.Inicia()) return false;
    // Compressed type is switched off for the forms; EncerraDuplicatas switches it on again.
    pf.ImprimeCodigo(printers::FimComprimido);
    return true;
}

// Draws the form from top to bottom, each row piece by piece at absolute columns. Pass primeira as
// true only for the first form of a run, because the check box bold is started there.
void ImprimeDuplicata(printers::TPrintFast& pf, const DuplicataTexto& d, bool negrito, bool primeira) {
    using printers::FimNegrito;
    using printers::Negrito;
    const VarianteDuplicata v = d.variante;
    const bool larga = formaLarga(v);
    const bool variante = v == VarianteDuplicata::A || v == VarianteDuplicata::B;
    const FirmaDuplicata firma = firmaDuplicata();

    // Bold: B only on its top border, D from the firm's address on, E all through; with the check box A
    // and B are bold from the run's first border to its end.
    QString antesDaBorda, inicioDaLinha3, aposRazao;
    if (variante && negrito) {
        // Later forms send no code at all and stay bold, because nothing in this branch turns it
        // off.
        if (primeira) antesDaBorda = Negrito;
    } else if (v == VarianteDuplicata::B) {
        antesDaBorda = Negrito;
        inicioDaLinha3 = FimNegrito;
    } else if (v == VarianteDuplicata::D) {
        // D turns bold on at the address and does not end it within the form, so this code stops
        // the previous form's bold from reaching the firm's name on the next one.
        inicioDaLinha3 = FimNegrito;
        aposRazao = Negrito;
    } else if (v == VarianteDuplicata::E) {
        antesDaBorda = Negrito;
    }

    const QString borda = QLatin1Char('*') + QString(78, QLatin1Char('-')) + QLatin1Char('*');
    if (larga) pf.Imprime(QString(), QString(), 0, true);
    pf.Imprime(antesDaBorda, borda, 0, true);

    pf.Imprime(inicioDaLinha3, QLatin1Char('|') + firma.razao, 0, false);
    pf.Imprime(aposRazao, firma.endereco, 50, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("|"), 0, false);
    pf.Imprime(QString(), firma.cep + QStringLiteral("   ") + firma.cidade + QLatin1Char('/') + firma.uf, 50,
               false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("|CNPJ..: ") + firma.cgc, 0, false);
    pf.Imprime(QString(), QStringLiteral("Fone: ") + firma.fone, 50, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("|CGC/TE: ") + firma.inscricao, 0, false);
    pf.Imprime(QString(), QStringLiteral("Data Emissão: ") + d.emissao, 50, false);
    fimDeLinha(pf);
    linhaDeBordas(pf, larga);

    pf.Imprime(QString(), QStringLiteral("|"), 0, false);
    pf.Imprime(QString(), QStringLiteral("FATURA           |"), 11, false);
    pf.Imprime(QString(), QStringLiteral("DUPLICATA          |"), 38, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("|"), 0, false);
    pf.Imprime(QString(), QStringLiteral("Valor    |"), 4, false);
    pf.Imprime(QString(), QStringLiteral("    Número    |"), 14, false);
    pf.Imprime(QString(), QStringLiteral("Valor    |"), 33, false);
    pf.Imprime(QString(), QStringLiteral("    Número    |"), 43, false);
    pf.Imprime(QString(), QStringLiteral("Vencimento"), 64, false);
    fimDeLinha(pf);
    // Each start plus its width gives the column of the next bar: 1 + 12 = 13, 14 + 14 = 28, 29 +
    // 13 = 42, 43 + 14 = 57. The headings above and the values below put their bars at these same
    // columns, so they must be changed together.
    const struct {
        int coluna;
        int tracos;
    } tracos[] = {{1, 12}, {14, 14}, {29, 13}, {43, 14}, {58, 21}};
    pf.Imprime(QString(), QStringLiteral("|"), 0, false);
    for (const auto& t : tracos) {
        pf.Imprime(QString(), QString(t.tracos, QLatin1Char('-')), t.coluna, false);
        // The last run ends at 58 + 21 = 79, where fimDeLinha draws the bar itself.
        if (t.coluna != 58) pf.Imprime(QString(), QStringLiteral("|"), t.coluna + t.tracos, false);
    }
    fimDeLinha(pf);
    const QString mascara = QStringLiteral("###,##0.00");
    pf.Imprime(QString(), QStringLiteral("|"), 0, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, d.valorFatura), 1, false);
    pf.Imprime(QString(), QStringLiteral("|"), 13, false);
    pf.Imprime(QString(), d.numeroFatura, 18, false);
    pf.Imprime(QString(), QStringLiteral("|"), 28, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, d.valorDuplicata), larga ? 30 : 29, false);
    pf.Imprime(QString(), QStringLiteral("|"), 42, false);
    // Pads the number with zeros to six digits: 123 prints as 000123.
    pf.Imprime(QString(), rtl::FormatFloat(QStringLiteral("000000"), double(d.numeroDuplicata)), 47, false);
    pf.Imprime(QString(), QStringLiteral("|"), 57, false);
    pf.Imprime(QString(), d.vencimento, v == VarianteDuplicata::E ? 64 : 65, false);
    fimDeLinha(pf);
    linhaDeBordas(pf, larga);

    imprimePagador(pf, d);
    linhaDeBordas(pf, larga);

    // The cut keeps the words clear of the right edge at column 79: 15 + 64 and 14 + 65 both end
    // at column 78. Longer words are cut, not wrapped, as the second line holds only the label.
    if (larga) {
        pf.Imprime(QString(), QStringLiteral("| Valor por  |"), 0, false);
        pf.Imprime(QString(), d.extenso.left(64), 15, false);
    } else {
        pf.Imprime(QString(), QStringLiteral("| Valor por |"), 0, false);
        pf.Imprime(QString(), d.extenso.left(65), 14, false);
    }
    fimDeLinha(pf);
    pf.Imprime(QString(), larga ? QStringLiteral("|  Extenso   |") : QStringLiteral("|  Extenso  |"), 0,
               false);
    fimDeLinha(pf);
    linhaDeBordas(pf, larga);

    pf.Imprime(
        QString(),
        QStringLiteral("|Reconheço(emos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância"), 0,
        false);
    fimDeLinha(pf);
    // The firm's name is cut to 33 characters so that the sentence fits the row: 21 before it, 33
    // of name and 24 after make 78.
    pf.Imprime(QString(),
               QStringLiteral("|que pagarei(emos) à ") + firma.razao.left(33) +
                   QStringLiteral(" ou a sua ordem na praça"),
               0, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), QStringLiteral("|e vencimento acima indicado."), 0, false);
    fimDeLinha(pf);
    for (int i = 0; i < 2; ++i) {
        pf.Imprime(QString(), QStringLiteral("|"), 0, false);
        fimDeLinha(pf);
    }
    pf.Imprime(
        QString(),
        QStringLiteral("| _________________    ____/____/____    ________________    ________________"), 0,
        false);
    fimDeLinha(pf);
    pf.Imprime(
        QString(),
        larga
            ? QStringLiteral("|     Emitente         Data do Aceite        Avalista              Sacado ")
            : QStringLiteral("|     Emitente         Data do Aceite        Avalista              Sacado    "),
        0, false);
    fimDeLinha(pf);
    pf.Imprime(QString(), borda, 0, true);
    // With the blank line at the top, these three make the wide form four lines longer. With a
    // registered payer it takes 32 lines, against 28 for the narrow one.
    if (larga)
        for (int i = 0; i < 3; ++i)
            pf.Imprime(QString(), QString(), 0, true);
}

// Call it only after IniciaDuplicatas has returned true. The page is ejected before the job is
// closed, so the last form comes out whole.
void EncerraDuplicatas(printers::TPrintFast& pf) {
    pf.ImprimeCodigo(printers::Comprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

// The words are worked out before the printer starts, so a value that cannot be written out shows
// its message and leaves no job open. The result is also left in the caller's d.extenso. The form
// prints without the check box bold, so only the variant's own bold applies.
bool ImprimeDuplicataUnica(printers::TPrintFast& pf, core::TValorPorExtenso& extenso, QLabel& rotulo,
                           DuplicataTexto& d, const QString& titulo) {
    try {
        d.extenso = ExtensoDuplicata(extenso, rotulo, d.valorDuplicata);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    if (!IniciaDuplicatas(pf, titulo)) return false;
    ImprimeDuplicata(pf, d, false, true);
    EncerraDuplicatas(pf);
    return true;
}

// Also true when the parameters table has no row. GravaDuplicata repeats this test inside its
// transaction, because the counter may change between the two calls.
bool ProxS2Vazio() {
    auto p = tabelaDuplicata("PARAMETR.DB");
    return p->IsEmpty() || p->FieldByName(QStringLiteral("PROX_S2")).IsNull();
}

// Returns false, with nothing written and *numero untouched, when there is no counter to take
// from. The numero pointer may be null if the caller does not need the number.
bool GravaDuplicata(const LinhaReemissao& linha, qint64* numero) {
    auto parametros = tabelaDuplicata("PARAMETR.DB");
    auto reemissao = tabelaDuplicata("Reemissao.db");
    bde::Database& db = *parametros->database();
    // The number taken, its reissue row and the counter's step stand or fall together.
    bde::Transaction t(db);
    // The table was opened before the transaction began, so its row is read again before the
    // counter is tested.
    parametros->Refresh();
    if (parametros->IsEmpty() || parametros->FieldByName(QStringLiteral("PROX_S2")).IsNull()) return false;
    // The row id ties the step to the very parameters row that was just checked.
    const qint64 n = db.takeNumber(parametros->def().name, QStringLiteral("PROX_S2"),
                                   {QStringLiteral("_rowid_")}, {parametros->CurrentRow().id});
    // A counter set back to an earlier value can give a number that already has a row. That row is
    // then rewritten instead of a second one being added under the same number.
    if (reemissao->FindKey({double(n)}))
        reemissao->Edit();
    else
        reemissao->Append();
    const auto f = [&reemissao](const char* nome) -> bde::Field& {
        return reemissao->FieldByName(QLatin1String(nome));
    };
    f("Duplicata").SetValue(double(n));
    f("Numero").SetValue(linha.numero);
    f("Valor").SetAsFloat(linha.valor);
    f("Vencimento").SetAsString(linha.vencimento);
    f("Controle").SetValue(linha.controle);
    f("Cliente").SetAsString(linha.cliente);
    const QString codigo = linha.cliente.trimmed();
    // A rewritten row keeps no name of the duplicata it replaces.
    const bool avulso = codigo.isEmpty() || codigo == QLatin1String("999999");
    // A registered customer's name is left blank here, since imprimePagador takes it from the
    // register by code.
    f("DesCliente").SetAsString(avulso ? linha.desCliente : QString());
    f("Emissao").SetAsString(linha.emissao);
    reemissao->Post();
    t.commit();
    // Set only after the commit, so the caller does not receive a number whose row was not saved.
    if (numero) *numero = n;
    return true;
}

} // namespace notas
