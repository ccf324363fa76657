# Adjectives that end in e and add only -r and -st: large, larger, largest.
<A><Pos>	<>
<A><Comp>	r
<A><Sup>	st
