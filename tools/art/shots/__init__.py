# SPDX-License-Identifier: MIT
"""The scenes of the issue's screen shots: one module a game (a shot or a
family of shots of one release; issue/shots/SHOTS.txt says what each
shows), the pieces several of them share in common.py and the drawing
kit in toolkit.py. SCENES maps a shot number to the function that draws
it on a Shot."""
from . import (abbey_of_salt, ace_tern_coastal_patrol, ashen_crown_saga, asteroid_mining_co, barrel_knight,
    baseline_tennis, blindside_bowl, bog_road_rally, candlewick_manor, carrion_skies, cinderfall, clockwork_moles,
    cobalt_lancer, corsair_tides, crown_and_furrow, cryptwater_deep, deep_trench_commander, fathom_five,
    fourth_and_long_football, gallowglass, glass_citadel, hawser_and_crane, hex_marshals, hollow_moon,
    iron_wings_over_kessen, kingdom_of_rust, knucklebone_alley, long_iron_golf, lowfold, mech_siege_2050, mudlarks,
    nightfern_tower, penny_dreadful, red_tundra_tank_corps, rune_ravens, spindrift, steel_harvest,
    tilt_alley_pinball, trident_strike, velvet_claw, warden_of_the_marches, whistle_stop_railroad, quillons_descent)  # noqa: F401 (each registers its scenes)
from .common import SCENES  # noqa: F401
