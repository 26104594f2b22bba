/*
 * Builds the code and date edits of the statistics screens, turns the period typed into dates, and
 * readies the product query and the lines table for a run. The rest reads settings (report width,
 * firm name, e-mail profile) and writes a customer's two lines. The functions keep no state
 * between calls: widgets are parented to the screen passed in, and tables, queries and output
 * belong to the caller.
 */
#include "RelEstatisticas.h"

#include "RelVendas.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Settings.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace reports {

QLineEdit* EditSeis(QWidget* tela, const char* nome, const QString& texto) {
    auto* e = new QLineEdit(texto, tela);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(6);
    return e;
}

void ZerosAoSair(vcl::TForm& tela, QLineEdit* edit) {
    // Typing 12 leaves 000012. Callers bind these texts as strings, and as text "12" sorts after
    // "000100", so an unpadded code would select the wrong range.
    tela.OnExit(edit, [edit] { edit->setText(edit->text().rightJustified(6, QLatin1Char('0'))); });
}

QHBoxLayout* FaixaSeis(vcl::TForm& tela, const QString& rotulo, QLineEdit*& inicio, const char* nomeInicio,
                       QLineEdit*& fim, const char* nomeFim) {
    inicio = EditSeis(&tela, nomeInicio, QStringLiteral("000001"));
    fim = EditSeis(&tela, nomeFim, QStringLiteral("999999"));
    ZerosAoSair(tela, inicio);
    ZerosAoSair(tela, fim);
    return LinhaFaixa(&tela, rotulo, inicio, fim);
}

vcl::TMaskEdit* EditData(QWidget* tela, const char* nome, const QString& mascara) {
    auto* e = new vcl::TMaskEdit(tela);
    e->setObjectName(QLatin1String(nome));
    e->SetEditMask(mascara);
    return e;
}

bool LePeriodo(vcl::TMaskEdit* inicio, vcl::TMaskEdit* fim, QDate& d1, QDate& d2) {
    if (!ConfirmaPeriodo(inicio, fim)) return false;
    // Converted only once both texts were accepted; on a refusal d1 and d2 keep what the caller
    // had.
    d1 = rtl::StrToDate(inicio->Text());
    d2 = rtl::StrToDate(fim->Text());
    return true;
}

void AbreProdutosELinhas(bde::Query& produtos, const QString& sql,
                         const std::vector<std::pair<QString, QString>>& textos, bde::Table& linhas,
                         const QString& ordem) {
    produtos.Close();
    produtos.SetSQL(sql);
    for (const auto& [nome, valor] : textos)
        produtos.ParamByName(nome).SetAsString(valor);
    produtos.Open();
    linhas.Close();
    linhas.Open();
    // The caller sets its ranges on the leading fields of this order, so it must be in place
    // before the first SetRange.
    linhas.SetIndexFieldNames(ordem);
}

int LarguraRelatorio(bde::Table* ajuste) {
    if (!ajuste->Active()) ajuste->Open();
    if (ajuste->IsEmpty()) return 132;
    bde::Field& f = ajuste->FieldByName(QStringLiteral("TLargura"));
    // A null, zero or negative width counts as no width and gives 132 too.
    return f.IsNull() || f.AsInteger() <= 0 ? 132 : f.AsInteger();
}

bool PerfilEmailClientes(const QString& razaoSocial) {
    const QString prefixo =
        win::Settings::value(QStringLiteral("Perfil/PrefixoEmailClientes"), QStringLiteral("ORBASI"))
            .toString()
            .trimmed()
            .toUpper();
    // Every text starts with an empty prefix, so without the first test a blank setting would
    // switch the profile on for all firms.
    return !prefixo.isEmpty() && razaoSocial.toUpper().startsWith(prefixo);
}

QString RazaoSocial(bde::Table* parametros) {
    // Opened on demand and left open for later readers.
    if (!parametros->Active()) parametros->Open();
    return parametros->IsEmpty() ? QString() : TextoCampo(*parametros, "RAZAO_SOCIAL");
}

void LinhasCliente(SaidaTexto& s, bde::Table& c, const QString& ultima, bool comUf) {
    s.Texto(TextoCampo(c, "CODIGO"), 0);
    s.Texto(TextoCampo(c, "NOME"), 9);
    s.Texto(TextoCampo(c, "CIDADE"), 52);
    if (comUf) s.Texto(TextoCampo(c, "UF"), 72);
    s.Texto(TextoCampo(c, "FONE"), 75);
    // Cut to 18 characters, columns 95 to 112, to stay clear of `ultima` at 114.
    s.Texto(TextoCampo(c, "CONTATO").left(18), 95);
    s.Texto(ultima, 114, true);
    s.Texto(TextoCampo(c, "ENDERECO"), 9);
    s.Texto(TextoCampo(c, "BAIRRO"), 52);
    s.Texto(TextoCampo(c, "CEP"), 75);
    s.Texto(TextoCampo(c, "INSCRICAO"), 95);
    s.Texto(TextoCampo(c, "CGC"), 114, true);
}

} // namespace reports
