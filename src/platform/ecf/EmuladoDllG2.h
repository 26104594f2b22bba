#pragma once
// DllG2 over the emulated printer: named parameters gathered by DLLG2_AdicionaParam and a command that uses
// them. The list is kept until DLLG2_LimpaParams; a name given twice counts with its last value.
// Commands: AbreCupomFiscal (IdConsumidor), VendeItem (CodAliquota: a slot, or -2 FF, -3 II, -4 NN;
// CodProduto, NomeProduto, PrecoUnitario, Quantidade), PagaCupom (NomeMeioPagamento, or the form numbered
// CodMeioPagamento; Valor), EncerraDocumento (TextoPromocional), CancelaCupom, EmiteLeituraX, EmiteReducaoZ,
// AvancaPapel (Avanco), LeInteiro (NomeInteiro COO or CRZ: DLLG2_ObtemRetornos then gives
// "ValorInteiro=" and the number in six digits).
// Every function gives 0 when done; a refusal gives the printer's error number, no answer gives -1.
#include "DllG2.h"

#include <QList>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoDllG2 : public DllG2 {
public:
    explicit EmuladoDllG2(ImpressoraEmulada& ecf);
    ~EmuladoDllG2() override;

    int DLLG2_IniciaDriver(const QByteArray& porta) override;
    int DLLG2_EncerraDriver(int driver) override;
    int DLLG2_LimpaParams(int driver) override;
    int DLLG2_AdicionaParam(int driver, const QByteArray& nome, const QByteArray& valor, int tipo) override;
    int DLLG2_ExecutaComando(int driver, const QByteArray& comando) override;
    int DLLG2_ObtemRetornos(int driver, QByteArray& retornos, int tamanho) override;

private:
    struct Parametro {
        QByteArray nome;
        QByteArray valor;
    };
    QByteArray parametro(const char* nome) const;
    Resultado executa(const QByteArray& comando);
    Resultado leInteiro();

    ImpressoraEmulada& ecf_;
    QList<Parametro> parametros_;
    QByteArray retornos_;
};

} // namespace ecf
