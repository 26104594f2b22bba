// The header and item rules the sale and return screen shares with the load nota screen.
#include "Auto0021Rotinas.h"

#include "core/Auto0000.h"
#include "core/Liberacao.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QWidget>

namespace notas::vendadevol {

// The typed code is taken back before the warning opens, so the refused value is not left in the
// nota, and the focus goes back to the control last, once the message is closed.
void recusaCodigo(QWidget* controle, const QString& aviso) {
    // The lookup control wrote the code typed into the nota as the focus left it.
    if (auto* lookup = qobject_cast<vcl::TwwLookupEdit*>(controle)) lookup->TakeBackTyped();
    vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
    controle->setFocus(Qt::TabFocusReason);
}

// The typed code is normalised by codigo6 and looked up in cadastro. When found, cadastro is left
// on that row, which is where the description for the label comes from; when not, this function
// leaves the field and the label as they were and recusaCodigo takes over.
bool confereCodigo(bde::Table& v, const char* campo, QWidget* controle, bde::Table& cadastro,
                   const char* descricao, QLabel* rotulo, const QString& aviso, const QString& digitado) {
    const QString codigo = codigo6(digitado);
    if (!cadastro.Locate(QStringLiteral("CODIGO"), {codigo})) {
        recusaCodigo(controle, aviso);
        return false;
    }
    // Written only when it differs, so confirming the same code does not touch the record.
    if (texto(v, campo) != codigo) grava(v, campo, codigo);
    rotulo->setText(texto(cadastro, descricao));
    rotulo->show();
    return true;
}

// The first digit must agree with where the other party is: 5 or 1 inside the firm's state, 6 or 2
// outside it. With "sp " against "SP", "5102" passes and "6102" does not; a code starting with 3
// or 7 fails either way. Two blank states count as the same one.
bool cfopDoEstado(const QString& codigo, const QString& ufParte, const QString& ufFirma) {
    if (codigo.isEmpty()) return false;
    const QChar primeiro = codigo.at(0);
    // A state typed in lower case is the same state.
    return ufParte.trimmed().left(2).compare(ufFirma.trimmed().left(2), Qt::CaseInsensitive) == 0
               ? (primeiro == QLatin1Char('5') || primeiro == QLatin1Char('1'))
               : (primeiro == QLatin1Char('6') || primeiro == QLatin1Char('2'));
}

bool liberaAbaixoDoCusto(const QString& produto, double custo, double preco, IconeDaPergunta icone) {
    // In ten-thousandths: a price of exactly cost plus 20 % passes.
    if (rtl::Currency::fromDouble(custo * 20 * 0.01 + custo) <= rtl::Currency::fromDouble(preco)) return true;
    vcl::MessageDlg(QStringLiteral("Valor de Venda menor que Preço de Custo!!!"), vcl::mtWarning, vcl::mbOK);
    if (vcl::MessageDlg(QStringLiteral("Deseja liberar item para Venda?"),
                        icone == IconeDaPergunta::Informacao ? vcl::mtInformation : vcl::mtConfirmation,
                        vcl::mbYesNo) != vcl::mrYes)
        return false;
    const QString senha =
        vcl::InputBox(QStringLiteral("Senha para Liberação"), QStringLiteral("Digite a Senha:"), QString());
    // A core::Exception from the check is shown and becomes a refusal, so the caller just sees
    // false.
    try {
        // The code the counter sale accepts for the same product on the same day.
        return core::ConfereLiberacao(QStringLiteral("ESTOQUE"), {produto}, senha, win::Clock::today());
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
}

// The history of the nota is rebuilt whole: the rows under its control number go first, then one
// is added per item, so recording the same nota again does not double them. The walk leaves itens
// at its end; gravaNota keeps the row id beforehand and returns to it.
void historicoDaNota(bde::Table& v, bde::Table& itens, bde::Table& produtos) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& historico = *f.wwtbl_Histo;
    abre(historico);
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    // Its own cursor for the deletion: the shared table's order and position stay as other screens left them.
    {
        bde::Table antigas;
        antigas.SetDatabaseName(historico.DatabaseName());
        antigas.SetTableName(historico.TableName());
        antigas.SetIndexFieldNames(QStringLiteral("CONTROLE"));
        antigas.Open();
        antigas.SetRange({controle}, {controle});
        // Each deletion shrinks the range, so the loop takes the first row until none is left
        // instead of stepping with Next.
        while (!antigas.IsEmpty()) {
            antigas.First();
            antigas.Delete();
        }
    }
    abre(produtos);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString produto = texto(itens, "COD_PRODUTO");
        // An item whose product is not found still gets its history row, with a stock of 0.
        const bool achou = produtos.Locate(QStringLiteral("CODIGO"), {produto});
        historico.Append();
        historico.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(produto);
        // The balance as it stands now, not as it was before the item: two lines of one product
        // record the same figure.
        historico.FieldByName(QStringLiteral("ESTOQUE"))
            .SetAsFloat(achou ? numero(produtos, "SALDO_ATU") : 0);
        historico.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
        historico.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("2"));
        // The item's date is kept twice, as text here and as the field's own value in DATA_NOTA1.
        historico.FieldByName(QStringLiteral("DATA_NOTA")).SetAsString(texto(itens, "DT_NOTA"));
        historico.FieldByName(QStringLiteral("DATA_NOTA1"))
            .SetValue(itens.FieldByName(QStringLiteral("DT_NOTA")).Value());
        for (const char* c : {"NRO_NOTA", "SER_NOTA"})
            historico.FieldByName(QLatin1String(c)).SetAsString(texto(itens, c));
        for (const char* c : {"QUANTIDADE", "VL_UNITARIO", "VL_TOTAL"})
            historico.FieldByName(QLatin1String(c)).SetAsFloat(numero(itens, c));
        historico.FieldByName(QStringLiteral("NOME_CLI")).SetAsString(texto(v, "NOME_CLI"));
        historico.Post();
        f.TblCommit(&historico);
    }
}

} // namespace notas::vendadevol
