#pragma once
// The installment steps of a nota, the same on the sale screen and on the load nota screen: the receivables
// generated from the payment form, the cash first installment in the cash book, the check of the
// receivables against the nota's total, the due-date texts of the "Trebuco" edition and the balances set
// at saving. The callers run them inside their own write transaction and show their messages after it.
#include <QString>

#include <functional>

namespace bde {
class Table;
}

namespace notas::vendadevol {

// The nota header, its receivables and their payments (details of the header), and the payment terms.
struct TabelasDaNota {
    bde::Table* nota = nullptr;
    bde::Table* receber = nullptr;
    bde::Table* pagamentos = nullptr;
    bde::Table* prazos = nullptr;
};

// Whether the payment form has terms (the terms' table left on its first one).
bool formaGeraParcelas(bde::Table& prazos, const QString& fpagto);
// Replaces the nota's receivables by the ones its payment form gives (the payment form's row is located in
// the main form's table). A split that does not add up leaves its warning in `aviso`.
void geraParcelas(const TabelasDaNota& t, bool ordenadoVencto, QString* aviso);

// The cash movement of the nota under its CTRL_LCTCX: a movement already counted takes the new value on its
// own day, never a second row; a new one is dated today under a new control number.
void lancaCaixa(bde::Table& nota, const QString& documento, const QString& complemento,
                const QString& contaMovimento, double valor);
// Takes the nota's cash movement out of the book and the balance, and clears CTRL_LCTCX.
void estornaCaixa(bde::Table& nota);
// The document of the nota's at-sight cash movement (CTRL_LCTCX) rewritten by `novo`; none: nothing.
void documentoNoCaixa(const bde::Table& nota, const std::function<QString(const QString&)>& novo);
// The cash first installment: when the first receivable's term is 0 and the parameters send cash sales
// to the cash book, the nota's CONTA becomes the sales' cash account and the receivable's value is posted;
// otherwise an earlier movement of the nota is taken out.
enum class Entrada { Nenhuma, Lancada, SemConta };
Entrada lancaEntrada(const TabelasDaNota& t);

// The receivables' values summed in ten-thousandths read as the nota's total, both to two decimals.
bool parcelasConferem(bde::Table& receber, double totalDaNota);
// "VENC.: 05 de Janeiro de 2024" in every receivable's COMPH_CX.
void textosDeVencimento(bde::Table& receber);
// At saving: a term other than 0 owes its value (unless paid since); a term 0 is paid (its payment row
// takes the value).
// `mais` writes what the screen adds to each receivable before it is posted.
void atualizaParcelas(bde::Table& receber, bde::Table& pagamentos,
                      const std::function<void(bde::Table&)>& mais = {});

} // namespace notas::vendadevol
