# The suffix transducer: every tag sequence that the generator appends to a word.
# Compile this file first; every other lexicon of the morphology is compiled
# with --symbols suffixes.fst, so that all files give each tag the same code.
<N><Sg>
<N><Pl>
<V><Inf>
<V><3sg>
<V><Past>
<V><PastPart>
<V><PresPart>
<A><Pos>
<A><Comp>
<A><Sup>
