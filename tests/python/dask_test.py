"""The README's Dask example on a local cluster of two worker processes: a column of masses
computed partition by partition gives what one call over the whole column gives, and a
FormulaError raised in a worker arrives whole. The cluster starts once; every wait is bounded."""
import logging

import dask
import dask.dataframe as dd
import distributed
import numpy
import pandas as pd
import pytest

import quorvane
import support

WAIT = 60  # seconds, for any one answer of the cluster

# Debian's tornado and distributed of the same release disagree on one call; nothing breaks.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")


@pytest.fixture(scope="module")
def client(tmp_path_factory):
    with dask.config.set({"distributed.comm.timeouts.connect": "30s"}):
        cluster = distributed.LocalCluster(
            n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
            dashboard_address=None, silence_logs=logging.ERROR,
            local_directory=str(tmp_path_factory.mktemp("dask")))
        with cluster, distributed.Client(cluster, timeout=WAIT) as client:
            client.wait_for_workers(2, timeout=WAIT)
            yield client


@pytest.fixture(scope="module")
def frame():
    # Formulas of every kind (errors, odd bytes as a file read with surrogateescape gives
    # them), and cells that hold none.
    formulas = [f.decode("utf-8", "surrogateescape") for f in support.classic_formulas(4000)]
    formulas[::97] = [None] * len(formulas[::97])
    return pd.DataFrame({"id": range(len(formulas)), "formula": formulas})


def test_masses_by_partition_are_the_whole_columns(client, frame):
    ddf = dd.from_pandas(frame, npartitions=8)
    # As in the README.
    ddf["mass"] = ddf["formula"].map_partitions(
        lambda s: pd.Series(quorvane.masses(s), index=s.index), meta=("mass", "f8"))
    result = client.compute(ddf).result(timeout=WAIT)
    assert len(client.scheduler_info()["workers"]) == 2
    assert result.index.equals(frame.index)
    assert result["mass"].dtype == numpy.float64
    whole = quorvane.masses(frame["formula"])
    numpy.testing.assert_array_equal(result["mass"].to_numpy(), whole)
    assert 0 < numpy.isnan(whole).sum() < len(whole) // 2


def test_a_formula_error_crosses_from_a_worker(client):
    future = client.submit(quorvane.mass, "2H", pure=False)
    with pytest.raises(quorvane.FormulaError) as caught:
        future.result(timeout=WAIT)
    assert caught.value.column == 1 and "counts nothing" in caught.value.message
    ion = client.submit(quorvane.mz, "C8H10N4O2", adduct="M+H", data="2021").result(timeout=WAIT)
    assert ion == quorvane.mz("C8H10N4O2", adduct="M+H", data="2021")
